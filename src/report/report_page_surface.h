#pragma once

#include "report/draw_surface.h"

namespace nuvrel {

class GXRView;

// The preview surface: what is drawn goes into the open page of a report's job, which the viewer
// shows (or the printer prints, or the PDF holds) when the document ends.
class ReportPageSurface final : public DrawSurface {
public:
    explicit ReportPageSurface(GXRView& view) : view_(view) {}

protected:
    void paintText(const QRectF& box, const QString& text, const TextStyle& style) override;
    void paintLine(const QLineF& line, const ShapeStyle& style) override;
    void paintBox(const QRectF& box, const ShapeStyle& style) override;
    void paintPicture(const QRectF& box, const SurfacePicture& picture) override;

private:
    GXRView& view_;
};

}  // namespace nuvrel
