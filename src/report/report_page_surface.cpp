/*
 * Passes what is drawn on the surface to the report view, with fractional geometry brought to
 * whole twips and styles spelt out as plain numbers. Text takes two calls, attributes first,
 * because GXDrawText carries no font or colour. QRect's right and bottom are the last units inside
 * the box, so 1 is added to give the outer edge.
 */
#include "report/report_page_surface.h"

#include "report/gx_rview.h"
#include "report/report_page.h"

namespace nuvrel {

namespace {

constexpr qint32 kTwipsPerPen = 15;
constexpr qint32 kPaintBackground = 2;
constexpr qint32 kTransparent = 1;

}  // namespace

void ReportPageSurface::paintText(const QRectF& box, const QString& text, const TextStyle& style) {
    const QFont& font = style.font;
    // The font must be sized in pixels, which are twips here: 200 / 20 gives 10 points.
    view_.GXAttris(font.family(), qRound(font.pixelSize() / static_cast<double>(kTwipsPerPoint)),
                   font.bold() ? 1 : 0, font.italic() ? 1 : 0, font.underline() ? 1 : 0,
                   font.strikeOut() ? 1 : 0, 0, style.colour.red(), style.colour.green(),
                   style.colour.blue(), style.opaque ? kPaintBackground : kTransparent,
                   style.background.red(), style.background.green(), style.background.blue());
    // Rounds outwards so the text keeps its full width: 10.4 to 20.2 becomes 10 to 21.
    const QRect drawn = box.toAlignedRect();
    view_.GXDrawText(text, drawn.left(), drawn.top(), drawn.right() + 1, drawn.bottom() + 1, 0);
}

void ReportPageSurface::paintLine(const QLineF& line, const ShapeStyle& style) {
    const QLine drawn = line.toLine();
    // Whole division: 30 twips give a pen of 2, and less than 15 gives 0, the thinnest line.
    view_.GxDrawLine(drawn.x1(), drawn.y1(), drawn.x2(), drawn.y2(), style.penTwips / kTwipsPerPen,
                     style.line.red(), style.line.green(), style.line.blue());
}

void ReportPageSurface::paintBox(const QRectF& box, const ShapeStyle& style) {
    const QRect drawn = box.toRect();
    view_.GxDrawRect(drawn.left(), drawn.top(), drawn.right() + 1, drawn.bottom() + 1,
                     style.penTwips / kTwipsPerPen, style.line.red(), style.line.green(),
                     style.line.blue(), style.filled ? kPaintBackground : kTransparent,
                     style.fill.red(), style.fill.green(), style.fill.blue());
}

void ReportPageSurface::paintPicture(const QRectF& box, const SurfacePicture& picture) {
    // The report library reads pictures from their files.
    const QRect drawn = box.toRect();
    view_.GxDrawBitmap(picture.file, drawn.left(), drawn.top(), drawn.right() + 1,
                       drawn.bottom() + 1);
}

}  // namespace nuvrel
