/*
 * Turns design measures in twips into pixels by the logical dots per inch of the widget's screen,
 * each axis by its own value; with no screen at all, the design's 96 is used.
 */
#include "dialogs/dialog_units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace nuvrel {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kDesignDotsPerInch = 96.0;

}  // namespace

int twipsToPixels(int twips, const QWidget* widget, Qt::Orientation orientation) {
    const QScreen* screen = widget != nullptr && widget->screen() != nullptr
                                ? widget->screen()
                                : QGuiApplication::primaryScreen();
    double dpi = kDesignDotsPerInch;
    if (screen != nullptr) {
        dpi = orientation == Qt::Horizontal ? screen->logicalDotsPerInchX()
                                            : screen->logicalDotsPerInchY();
    }
    // Rounds to the nearest pixel: 2490 twips at 120 dpi are 207.5, which gives 208.
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

}  // namespace nuvrel
