/*
 * Sets font, text colour and fill attributes on a drawing destination while skipping what already
 * matches the cached state. GxSetFont finds the surface and either loads the cache from it or
 * applies a request through applyFont. When a face is refused, it asks GxRealFontFace for the font
 * really available, reloads the cache and tries once more before raising an error. There is one
 * cache for all destinations, so a switch to another surface needs an initialise call first, or
 * differences from the new surface can go unnoticed.
 */
#include "report/gx_font.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>

#include "platform/runtime_error.h"
#include "report/draw_destination.h"
#include "report/draw_surface.h"
#include "report/gx_draw_state.h"

namespace nuvrel {

namespace {

// Copies the surface's own answers, so that the cache matches what is really set there. The saved
// fields are left alone.
void fillCacheFrom(const DrawSurface& surface) {
    GxDrawState& cache = gxDrawState();
    cache.fontName = surface.fontName();
    cache.fontSize = surface.fontSize();
    cache.bold = surface.fontBold();
    cache.italic = surface.fontItalic();
    cache.underline = surface.fontUnderline();
    cache.strikeOut = surface.fontStrikeOut();
    cache.textColour = surface.foreColour();
    cache.fillColour = surface.fillColour();
    cache.fillStyle = surface.fillStyle();
}

// A printer's device paints behind its texts as the fill style says.
void setDeviceTextColours(DrawSurface& surface) {
    const GxDrawState& cache = gxDrawState();
    if (surface.isPrinter()) {
        surface.setForeColour(cache.textColour);
        surface.setTextBackground(cache.fillStyle == kFillSolid, cache.fillColour);
    }
}

void initialiseFrom(DrawSurface& surface) {
    if (surface.isPrinter()) {
        // Selecting installed faces makes the device report a font it really has.
        const QStringList families = QFontDatabase::families();
        // Runs before the cache is filled, so that the cache records whichever face this leaves
        // selected.
        for (qsizetype i = 0; i < std::min<qsizetype>(families.size(), 2); ++i) {
            surface.setFontName(families[i]);
        }
    }
    fillCacheFrom(surface);
    setDeviceTextColours(surface);
}

struct FontRequest {
    QString name;
    float size;
    bool bold;
    bool italic;
    bool underline;
    bool strikeOut;
    quint32 textColour;
    quint32 fillColour;
    short fillStyle;
};

// False when the face or size could not be set.
bool applyFont(DrawSurface& surface, const FontRequest& request) {
    // Names are compared without regard to case, sizes exactly: after "Arial" 10, a request for
    // "arial" 10 is no new face, while one for 10.5 is.
    GxDrawState& cache = gxDrawState();
    // A new face resets the device's other attributes: each is set again, cached or not.
    const bool newFace = request.name.compare(cache.fontName, Qt::CaseInsensitive) != 0 ||
                         request.size != cache.fontSize;
    if (newFace) {
        // On refusal the cache keeps its old name and size, though the surface may already have
        // taken the new size; GxSetFont therefore reloads the cache before it tries again.
        if (!surface.setFontSize(request.size) || !surface.setFontName(request.name)) {
            return false;
        }
        // Again: a face may bring its own size.
        surface.setFontSize(request.size);
        cache.fontName = request.name;
        cache.fontSize = request.size;
    }
    // Sets one attribute and records it. If the face is unchanged and just bold differs, one
    // setter runs; after a new face all seven do.
    const auto apply = [newFace](const auto& wanted, auto& cached, const auto& set) {
        if (newFace || wanted != cached) {
            set(wanted);
            cached = wanted;
        }
    };
    apply(request.bold, cache.bold, [&](bool on) { surface.setFontBold(on); });
    apply(request.italic, cache.italic, [&](bool on) { surface.setFontItalic(on); });
    apply(request.underline, cache.underline, [&](bool on) { surface.setFontUnderline(on); });
    apply(request.strikeOut, cache.strikeOut, [&](bool on) { surface.setFontStrikeOut(on); });
    apply(request.textColour, cache.textColour,
          [&](quint32 colour) { surface.setForeColour(colour); });
    apply(request.fillColour, cache.fillColour,
          [&](quint32 colour) { surface.setFillColour(colour); });
    apply(request.fillStyle, cache.fillStyle, [&](short style) { surface.setFillStyle(style); });
    // Comes last because it reads the colours and the fill style from the cache just updated.
    setDeviceTextColours(surface);
    return true;
}

// Names the font asked for: the stand-in's name is empty where the platform has none.
QString fontProblem(const QString& name, float size) {
    QString problem = QStringLiteral("The font %1 of %2 points cannot be set")
                          .arg(name, QString::number(static_cast<double>(size)));
    if (QFontDatabase::families().isEmpty()) {
        problem += QStringLiteral(": the platform has no fonts");
    }
    return problem;
}

}  // namespace

void GxRealFontFace(const QPaintDevice* deviceContext, GxFontRecord& font) {
    QFont asked(font.name);
    // A size of 0 or less leaves the point size at QFont's default.
    if (font.size > 0.0F) {
        asked.setPointSizeF(font.size);
    }
    asked.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    asked.setItalic(font.italic);
    asked.setUnderline(font.underline);
    const QFont onDevice = deviceContext != nullptr ? QFont(asked, deviceContext) : asked;
    const QFontInfo answer(onDevice);
    font.name = answer.family();
    font.size = static_cast<float>(answer.pointSizeF());
    // Anything heavier than medium counts as bold, so a demi-bold face answers true.
    font.bold = answer.weight() > QFont::Medium;
    font.italic = answer.italic();
    font.underline = answer.underline();
}

void GxSetFont(const QString& destination, bool initialise, QString& fontName, float& fontSize,
               bool& bold, bool& italic, bool underline, bool strikeOut, quint32 textColour,
               quint32 fillColour, short fillStyle) {
    DrawSurface& surface = drawSurfaceFor(destination);
    // With initialise set, the font arguments are neither read nor changed.
    if (initialise) {
        initialiseFrom(surface);
        return;
    }
    if (applyFont(surface, {fontName, fontSize, bold, italic, underline, strikeOut, textColour,
                            fillColour, fillStyle})) {
        return;
    }
    // Kept for the error text, as the caller's name and size are overwritten below.
    const QString askedName = fontName;
    const float askedSize = fontSize;
    GxFontRecord real{fontName, fontSize, bold, italic, underline};
    GxRealFontFace(nullptr, real);
    fillCacheFrom(surface);
    fontName = real.name;
    fontSize = real.size;
    // Underline and strike-out stay as requested. The caller keeps the replaced values even when
    // the second attempt fails and raises.
    bold = real.bold;
    italic = real.italic;
    if (!applyFont(surface, {fontName, fontSize, bold, italic, underline, strikeOut, textColour,
                             fillColour, fillStyle})) {
        throw RuntimeError(runtime_errors::kInvalidProcedureCall,
                           fontProblem(askedName, askedSize));
    }
}

}  // namespace nuvrel
