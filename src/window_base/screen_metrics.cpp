/*
 * Converts design measures in twips, 1440 to the inch, into pixels by the logical DPI of a screen.
 * twipsPerPixel asks the screen at each call, while twipsRect divides by the values kept in the
 * one shared ScreenMetrics object. GxReadMetrics fills that object from the application's style
 * and the primary screen; until it has run, twipsRect works with the struct's defaults.
 */
#include "window_base/screen_metrics.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace nuvrel {

// Rounded to a whole number: 96 dpi gives 15, 144 dpi gives 10, and 110 dpi gives 13.09, which
// becomes 13.
short twipsPerPixel(const QWidget* widget, Qt::Orientation orientation) {
    constexpr double kTwipsPerInch = 1440.0;
    const QScreen* screen = widget != nullptr && widget->screen() != nullptr
                                ? widget->screen()
                                : QGuiApplication::primaryScreen();
    // Without a screen the answer is that of 96 dpi.
    if (screen == nullptr) {
        return 15;
    }
    const double dpi = orientation == Qt::Horizontal ? screen->logicalDotsPerInchX()
                                                     : screen->logicalDotsPerInchY();
    return static_cast<short>(std::lround(kTwipsPerInch / dpi));
}

int twipsToPixels(int twips, const QWidget* widget, Qt::Orientation orientation) {
    // Integer division drops the remainder: 100 twips at 15 per pixel are 6 pixels.
    return twips / twipsPerPixel(widget, orientation);
}

ScreenMetrics& GxMetrics() {
    static ScreenMetrics metrics;
    return metrics;
}

void GxReadMetrics() {
    ScreenMetrics& metrics = GxMetrics();
    const QStyle* style = QApplication::style();
    if (style != nullptr) {
        metrics.frameWidth =
            static_cast<short>(style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
        metrics.frameHeight = metrics.frameWidth;
        // Half of a one-pixel frame is 0 in integer division, so the border is held at 1 or more.
        metrics.borderWidth =
            static_cast<short>(std::max(1, style->pixelMetric(QStyle::PM_DefaultFrameWidth) / 2));
        metrics.borderHeight = metrics.borderWidth;
        metrics.captionHeight = static_cast<short>(style->pixelMetric(QStyle::PM_TitleBarHeight));
        metrics.captionButtonHeight = metrics.captionHeight;
        metrics.dialogFrameWidth =
            static_cast<short>(style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1);
        metrics.dialogFrameHeight = metrics.dialogFrameWidth;
    }
    metrics.twipsPerPixelX = twipsPerPixel(nullptr, Qt::Horizontal);
    metrics.twipsPerPixelY = twipsPerPixel(nullptr, Qt::Vertical);
}

QRect twipsRect(int left, int top, int width, int height) {
    const int x = GxMetrics().twipsPerPixelX;
    const int y = GxMetrics().twipsPerPixelY;
    // Position and size are cut separately, so a right edge can fall short: at 15 per pixel, left
    // 20 and width 25 end at pixel 2, not 3.
    return {left / x, top / y, width / x, height / y};
}

}  // namespace nuvrel
