#pragma once

#include <QRect>
#include <Qt>

class QWidget;

namespace nuvrel {

// Screen measures windows are sized with, in pixels, and the screen's twips per pixel; read once
// at start-up.
struct ScreenMetrics {
    short borderWidth = 1;
    short frameWidth = 4;
    short borderHeight = 1;
    short frameHeight = 4;
    short captionHeight = 18;
    short captionButtonHeight = 18;
    short dialogFrameWidth = 3;
    short dialogFrameHeight = 3;
    short twipsPerPixelX = 15;
    short twipsPerPixelY = 15;
};

ScreenMetrics& GxMetrics();
void GxReadMetrics();

// Twips per pixel of the screen the widget is on (the primary screen without a widget).
short twipsPerPixel(const QWidget* widget, Qt::Orientation orientation);
// A design measure in twips, in pixels of the widget's screen.
int twipsToPixels(int twips, const QWidget* widget, Qt::Orientation orientation);

// A rectangle given in twips, in the screen's pixels.
QRect twipsRect(int left, int top, int width, int height);

}  // namespace nuvrel
