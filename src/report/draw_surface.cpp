/*
 * Keeps the drawing properties and turns them into finished styles for the paint methods of each
 * kind of surface. Measuring and painting share font(), so a text's box is sized with the font it
 * is painted in. Styles are built at each call, so a changed property counts from the next call
 * on.
 */
#include "report/draw_surface.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>

#include "report/report_page.h"

namespace nuvrel {

namespace {

constexpr int kTwipsPerPenPixel = 15;
// Texts are painted in a box wider than they measure: a device may lay glyphs out a little wider
// than the screen's metrics say, and a clipped last glyph loses a character.
constexpr double kTextSlackFactor = 1.25;
constexpr double kTextSlack = 30.0;

}  // namespace

// The top byte is ignored: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
QColor colourFromRgb(quint32 rgb) {
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

quint32 rgbOfColour(const QColor& colour) {
    return static_cast<quint32>(colour.red()) | (static_cast<quint32>(colour.green()) << 8) |
           (static_cast<quint32>(colour.blue()) << 16);
}

// The application's font until a report sets another.
DrawSurface::DrawSurface() : fontName_(QGuiApplication::font().family()) {}

bool DrawSurface::setFontName(const QString& name) {
    const QStringList families = QFontDatabase::families();
    const auto found = std::find_if(families.begin(), families.end(), [&](const QString& family) {
        return family.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (found == families.end()) {
        return false;
    }
    // Keeps the installed family's own spelling, as the caller's may differ in case or outer
    // spaces.
    fontName_ = *found;
    return true;
}

bool DrawSurface::setFontSize(float size) {
    if (size <= 0.0F) {
        return false;
    }
    fontSize_ = size;
    return true;
}

void DrawSurface::setTextBackground(bool opaque, quint32 rgb) {
    textOpaque_ = opaque;
    textBackground_ = rgb;
}

QFont DrawSurface::font() const {
    QFont font(fontName_);
    // Surfaces measure in twips, so the points become twips and are set as pixels, one to a twip.
    // Qt refuses a pixel size of zero or less, hence at least 1.
    font.setPixelSize(std::max(1, qRound(fontSize_ * kTwipsPerPoint)));
    font.setBold(bold_);
    font.setItalic(italic_);
    font.setUnderline(underline_);
    font.setStrikeOut(strikeOut_);
    return font;
}

double DrawSurface::textWidth(const QString& text) const {
    return QFontMetricsF(font()).horizontalAdvance(text);
}

double DrawSurface::textHeight() const {
    return QFontMetricsF(font()).height();
}

void DrawSurface::printText(double x, double y, const QString& text) {
    // A text measuring 400 twips gets a box 400 * 1.25 + 30 = 530 wide.
    const QRectF box(x, y, textWidth(text) * kTextSlackFactor + kTextSlack, textHeight());
    paintText(box, text,
              {font(), colourFromRgb(foreColour_), textOpaque_, colourFromRgb(textBackground_)});
}

void DrawSurface::drawLine(double x1, double y1, double x2, double y2, quint32 colour, bool box,
                           bool filled) {
    ShapeStyle style;
    // A width of 2 gives a 30-twip pen; a negative one counts as 0.
    style.penTwips = std::max<int>(drawWidth_, 0) * kTwipsPerPenPixel;
    style.line = colourFromRgb(colour);
    if (!box) {
        paintLine(QLineF(x1, y1, x2, y2), style);
        return;
    }
    style.filled = filled || fillStyle_ == kFillSolid;
    style.fill = colourFromRgb(filled ? colour : fillColour_);
    // The corners may come in any order; normalizing keeps the width and height from being
    // negative.
    paintBox(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), style);
}

void DrawSurface::paintSourcePicture(const QRectF& box) {
    if (!sourcePicture_.image.isNull()) {
        paintPicture(box, sourcePicture_);
    }
}

}  // namespace nuvrel
