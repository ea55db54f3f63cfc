/*
 * Lets tests compare drawing calls by their boxes, texts and styles instead of pixels. Code that
 * draws to the named destination reaches the paint methods, which append to public lists.
 */
#pragma once

#include <QLineF>
#include <QRectF>
#include <QString>
#include <vector>

#include "report/draw_destination.h"
#include "report/draw_surface.h"

namespace nuvrel {

// A surface that keeps what was painted on it, given to a destination while it lives.
class RecordingSurface final : public DrawSurface {
public:
    struct Text {
        QRectF box;
        QString text;
        TextStyle style;
    };
    // Lines and boxes share one list, so their relative order is kept; isBox tells which of box
    // and line is filled.
    struct Shape {
        QRectF box;
        QLineF line;
        bool isBox = false;
        ShapeStyle style;
    };

    explicit RecordingSurface(QString destination) : destination_(std::move(destination)) {
        setDrawSurface(destination_, this);
    }
    ~RecordingSurface() override { setDrawSurface(destination_, nullptr); }
    // The destination is registered with this object's address, and a copy's destructor would end
    // that registration early.
    RecordingSurface(const RecordingSurface&) = delete;
    RecordingSurface& operator=(const RecordingSurface&) = delete;

    std::vector<Text> texts;
    std::vector<Shape> shapes;
    std::vector<QRectF> pictures;

protected:
    void paintText(const QRectF& box, const QString& text, const TextStyle& style) override {
        texts.push_back({box, text, style});
    }
    void paintLine(const QLineF& line, const ShapeStyle& style) override {
        shapes.push_back({{}, line, false, style});
    }
    void paintBox(const QRectF& box, const ShapeStyle& style) override {
        shapes.push_back({box, {}, true, style});
    }
    // Keeps the place alone, not the image.
    void paintPicture(const QRectF& box, const SurfacePicture& /*picture*/) override {
        pictures.push_back(box);
    }

private:
    QString destination_;
};

}  // namespace nuvrel
