#pragma once

#include <QPainter>

#include "report/draw_surface.h"

namespace nuvrel {

// A surface painting on a painter whose units are twips: an image, a PDF, the printer's page.
class PainterSurface : public DrawSurface {
public:
    PainterSurface() = default;
    explicit PainterSurface(QPainter& painter) : painter_(&painter) {}

protected:
    // The painter to paint with; none, and nothing is painted.
    virtual QPainter* painter() { return painter_; }

    void paintText(const QRectF& box, const QString& text, const TextStyle& style) override;
    void paintLine(const QLineF& line, const ShapeStyle& style) override;
    void paintBox(const QRectF& box, const ShapeStyle& style) override;
    void paintPicture(const QRectF& box, const SurfacePicture& picture) override;

private:
    QPainter* painter_ = nullptr;
};

// Scales a painter of a device so that its units are twips.
void scaleToTwips(QPainter& painter, const QPaintDevice& device);

}  // namespace nuvrel
