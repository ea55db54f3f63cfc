/*
 * Paints a framed box on a painter in pixels, from a position and size given in twips. Each edge
 * is a filled rectangle one pixel thick, and later edges cover earlier ones where they meet, so
 * the order of the calls decides the corner pixels.
 */
#include "report/gx_3d_box.h"

#include <QPainter>
#include <cmath>

#include "report/draw_surface.h"
#include "window_base/screen_metrics.h"

namespace nuvrel {

namespace {

constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kBlack = 0x000000;
constexpr quint32 kGrey = 0x808080;
constexpr quint32 kLightGrey = 0xC0C0C0;

// At 15 twips a pixel, 100 twips give 6.67 and round to 7.
int toPixels(int twips, Qt::Orientation orientation) {
    return static_cast<int>(
        std::lround(static_cast<double>(twips) / twipsPerPixel(nullptr, orientation)));
}

void horizontalLine(QPainter& dc, int x, int y, int length, quint32 colour) {
    GxFillRect(dc, x, y, length, 1, colour);
}

void verticalLine(QPainter& dc, int x, int y, int length, quint32 colour) {
    GxFillRect(dc, x, y, 1, length, colour);
}

}  // namespace

// Leaves the painter's background changed and answers its former colour, so that a caller can
// restore it. GxDraw3DBox does not, and the painter keeps the colour of the last edge.
quint32 GxFillRect(QPainter& deviceContext, int x, int y, int width, int height, quint32 colour) {
    const quint32 previous = rgbOfColour(deviceContext.background().color());
    deviceContext.setBackground(colourFromRgb(colour));
    deviceContext.fillRect(QRect(x, y, width, height), deviceContext.background());
    return previous;
}

void GxDraw3DBox(QPainter& deviceContext, short x, short y, int width, int height, bool fill,
                 bool sunken, quint32 fillColour) {
    const int left = toPixels(x, Qt::Horizontal);
    const int top = toPixels(y, Qt::Vertical);
    const int w = toPixels(width, Qt::Horizontal);
    const int h = toPixels(height, Qt::Vertical);
    const int right = left + w - 1;
    const int bottom = top + h - 1;
    if (fill) {
        GxFillRect(deviceContext, left, top, w, h, fillColour);
    }
    // Two nested rings, darker at the top and left: grey and white outside, black and light grey
    // inside.
    if (sunken) {
        horizontalLine(deviceContext, left, top, w, kGrey);
        verticalLine(deviceContext, left, top, h, kGrey);
        horizontalLine(deviceContext, left, bottom, w, kWhite);
        verticalLine(deviceContext, right, top, h, kWhite);
        horizontalLine(deviceContext, left + 1, top + 1, w - 2, kBlack);
        verticalLine(deviceContext, left + 1, top + 1, h - 2, kBlack);
        horizontalLine(deviceContext, left + 1, bottom - 1, w - 2, kLightGrey);
        verticalLine(deviceContext, right - 1, top + 1, h - 2, kLightGrey);
        return;
    }
    // A grey frame one pixel smaller than the box, with a white one shifted a pixel right and
    // down. With left = 0 and w = 10, the top grey line covers 0 to 8 and the white one below it 1
    // to 7, stopping short of the grey right side at 8.
    horizontalLine(deviceContext, left, top, w - 1, kGrey);
    verticalLine(deviceContext, left, top, h - 1, kGrey);
    horizontalLine(deviceContext, left, bottom - 1, w - 1, kGrey);
    verticalLine(deviceContext, right - 1, top, h - 1, kGrey);
    horizontalLine(deviceContext, left + 1, top + 1, w - 3, kWhite);
    verticalLine(deviceContext, left + 1, top + 1, h - 3, kWhite);
    horizontalLine(deviceContext, left, bottom, w, kWhite);
    verticalLine(deviceContext, right, top, h, kWhite);
}

}  // namespace nuvrel
