#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

namespace nuvrel {

// Colours of the drawing functions: 24-bit RGB in one integer, red in the low byte.
QColor colourFromRgb(quint32 rgb);
quint32 rgbOfColour(const QColor& colour);

inline constexpr short kFillSolid = 0;
inline constexpr short kFillTransparent = 1;

// A picture held by a surface, with the file it was read from.
struct SurfacePicture {
    QImage image;
    QString file;
};

// What the drawing functions draw on: the printer or a report's preview. Measures are twips from
// the page's top-left corner; the properties are those of a picture box, kept here, and the
// painting is left to each kind of surface.
class DrawSurface {
public:
    DrawSurface();
    virtual ~DrawSurface() = default;

    virtual bool isPrinter() const { return false; }

    const QString& fontName() const { return fontName_; }
    // False, changing nothing, for a face this machine does not have.
    bool setFontName(const QString& name);
    float fontSize() const { return fontSize_; }
    bool setFontSize(float size);
    bool fontBold() const { return bold_; }
    void setFontBold(bool bold) { bold_ = bold; }
    bool fontItalic() const { return italic_; }
    void setFontItalic(bool italic) { italic_ = italic; }
    bool fontUnderline() const { return underline_; }
    void setFontUnderline(bool underline) { underline_ = underline; }
    bool fontStrikeOut() const { return strikeOut_; }
    void setFontStrikeOut(bool strikeOut) { strikeOut_ = strikeOut; }

    quint32 foreColour() const { return foreColour_; }
    void setForeColour(quint32 rgb) { foreColour_ = rgb; }
    quint32 fillColour() const { return fillColour_; }
    void setFillColour(quint32 rgb) { fillColour_ = rgb; }
    short fillStyle() const { return fillStyle_; }
    void setFillStyle(short style) { fillStyle_ = style; }
    // Pixels of a 96-dpi page (15 twips each); 0 is the thinnest line.
    short drawWidth() const { return drawWidth_; }
    void setDrawWidth(short width) { drawWidth_ = width; }

    // What a printer's device does behind its texts: painted with the background colour, or not.
    void setTextBackground(bool opaque, quint32 rgb);

    // The font of the properties, sized in twips.
    QFont font() const;
    double textWidth(const QString& text) const;
    double textHeight() const;

    // The text with its top-left corner at x, y, in the font and fore colour.
    void printText(double x, double y, const QString& text);
    // A line, or with box the rectangle of the two corners: its inside filled with the colour
    // when filled, else as the fill style and colour say.
    void drawLine(double x1, double y1, double x2, double y2, quint32 colour, bool box,
                  bool filled);

    // The child picture "GX_BMPSRC" that drawn pictures come from.
    SurfacePicture& sourcePicture() { return sourcePicture_; }
    // The source picture scaled into the box; nothing when it is empty.
    void paintSourcePicture(const QRectF& box);

protected:
    struct TextStyle {
        QFont font;
        QColor colour;
        bool opaque = false;
        QColor background;
    };
    struct ShapeStyle {
        int penTwips = 0;
        QColor line;
        bool filled = false;
        QColor fill;
    };

    virtual void paintText(const QRectF& box, const QString& text, const TextStyle& style) = 0;
    virtual void paintLine(const QLineF& line, const ShapeStyle& style) = 0;
    virtual void paintBox(const QRectF& box, const ShapeStyle& style) = 0;
    virtual void paintPicture(const QRectF& box, const SurfacePicture& picture) = 0;

private:
    QString fontName_;
    float fontSize_ = 10.0F;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool strikeOut_ = false;
    quint32 foreColour_ = 0;
    quint32 fillColour_ = 0;
    short fillStyle_ = kFillTransparent;
    short drawWidth_ = 1;
    bool textOpaque_ = false;
    quint32 textBackground_ = 0xFFFFFF;
    SurfacePicture sourcePicture_;
};

}  // namespace nuvrel
