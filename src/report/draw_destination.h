#pragma once

#include <QString>

class QPrinter;

namespace nuvrel {

class DrawSurface;

// How a destination text of the drawing functions finds its surface:
// - "PRN" (any case): the current printer;
// - a name given a surface with setDrawSurface: that surface;
// - any other text: the preview surface, the open page of the shared report (gxRView()).
DrawSurface& drawSurfaceFor(const QString& destination);
bool isPrinterDestination(const QString& destination);

// Gives a destination its own surface (compared without regard to case); nullptr takes it back.
void setDrawSurface(const QString& destination, DrawSurface* surface);

// The current printer, which GxPrinterSetup sets up and "PRN" draws on.
QPrinter& currentPrinter();
// Starts a new page of what is drawn on "PRN".
bool newPrinterPage();
// Ends what was drawn on "PRN": the printer prints it. False when nothing could be printed.
bool endPrinterDocument();

}  // namespace nuvrel
