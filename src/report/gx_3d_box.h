#pragma once

#include <QtGlobal>

class QPainter;

namespace nuvrel {

// Fills the rectangle (pixels) with the colour as the device's background and leaves that as its
// background colour; answers the one before.
quint32 GxFillRect(QPainter& deviceContext, int x, int y, int width, int height, quint32 colour);

// A one-pixel 3-D frame around the box (twips, turned into the screen's pixels): sunken (grey and
// black above and left, white and light grey below and right) or etched (a grey and a white
// line side by side all round); filled with the colour first when fill is true.
void GxDraw3DBox(QPainter& deviceContext, short x, short y, int width, int height, bool fill,
                 bool sunken, quint32 fillColour);

}  // namespace nuvrel
