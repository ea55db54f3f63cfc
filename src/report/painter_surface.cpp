/*
 * Carries out a report's drawing requests for texts, lines, boxes and pictures on a QPainter that
 * already works in twips. Each operation asks painter() again, so a derived class may supply
 * another painter or none. Changes of pen, brush and font stay between save and restore, so one
 * item can't affect the next.
 */
#include "report/painter_surface.h"

#include "report/report_page.h"

namespace nuvrel {

namespace {

QPen penOf(const QColor& colour, int widthTwips) {
    QPen pen(colour);
    pen.setWidth(widthTwips);  // 0 is the device's thinnest line
    return pen;
}

}  // namespace

void PainterSurface::paintText(const QRectF& box, const QString& text, const TextStyle& style) {
    QPainter* target = painter();
    if (target == nullptr) {
        return;
    }
    target->save();
    if (style.opaque) {
        target->fillRect(box, style.background);
    }
    target->setFont(style.font);
    target->setPen(style.colour);
    target->drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    target->restore();
}

void PainterSurface::paintLine(const QLineF& line, const ShapeStyle& style) {
    QPainter* target = painter();
    if (target == nullptr) {
        return;
    }
    target->save();
    target->setPen(penOf(style.line, style.penTwips));
    target->drawLine(line);
    target->restore();
}

void PainterSurface::paintBox(const QRectF& box, const ShapeStyle& style) {
    QPainter* target = painter();
    if (target == nullptr) {
        return;
    }
    target->save();
    target->setPen(penOf(style.line, style.penTwips));
    // The brush is set in both cases, since the painter may arrive with one that would fill an
    // unfilled box.
    target->setBrush(style.filled ? QBrush(style.fill) : QBrush(Qt::NoBrush));
    target->drawRect(box);
    target->restore();
}

void PainterSurface::paintPicture(const QRectF& box, const SurfacePicture& picture) {
    if (QPainter* target = painter()) {
        // The image is stretched to the box, whatever its own proportions.
        target->drawImage(box, picture.image);
    }
}

void scaleToTwips(QPainter& painter, const QPaintDevice& device) {
    // Multiplies onto the present transform, so call it once per painter: at 96 dpi the factor is
    // 96 / 1440, and 1440 units cover 96 pixels.
    painter.scale(device.logicalDpiX() / static_cast<double>(kTwipsPerInch),
                  device.logicalDpiY() / static_cast<double>(kTwipsPerInch));
}

}  // namespace nuvrel
