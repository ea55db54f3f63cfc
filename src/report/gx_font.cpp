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
    GxDrawState& cache = gxDrawState();
    if (request.name.compare(cache.fontName, Qt::CaseInsensitive) != 0 ||
        request.size != cache.fontSize) {
        if (!surface.setFontSize(request.size) || !surface.setFontName(request.name)) {
            return false;
        }
        // Again: a face may bring its own size.
        surface.setFontSize(request.size);
        surface.setFontBold(request.bold);
        surface.setFontItalic(request.italic);
        surface.setFontUnderline(request.underline);
        surface.setFontStrikeOut(request.strikeOut);
        surface.setForeColour(request.textColour);
        surface.setFillColour(request.fillColour);
        surface.setFillStyle(request.fillStyle);
        cache = GxDrawState{request.name,          request.size,         request.bold,
                            request.italic,        request.underline,    request.strikeOut,
                            request.textColour,    request.fillColour,   request.fillStyle,
                            cache.savedFillColour, cache.savedFillStyle, cache.savedLineWidth};
    }
    if (request.bold != cache.bold) {
        surface.setFontBold(request.bold);
        cache.bold = request.bold;
    }
    if (request.italic != cache.italic) {
        surface.setFontItalic(request.italic);
        cache.italic = request.italic;
    }
    if (request.underline != cache.underline) {
        surface.setFontUnderline(request.underline);
        cache.underline = request.underline;
    }
    if (request.strikeOut != cache.strikeOut) {
        surface.setFontStrikeOut(request.strikeOut);
        cache.strikeOut = request.strikeOut;
    }
    if (request.textColour != cache.textColour) {
        surface.setForeColour(request.textColour);
        cache.textColour = request.textColour;
    }
    if (request.fillColour != cache.fillColour) {
        surface.setFillColour(request.fillColour);
        cache.fillColour = request.fillColour;
    }
    if (request.fillStyle != cache.fillStyle) {
        surface.setFillStyle(request.fillStyle);
        cache.fillStyle = request.fillStyle;
    }
    setDeviceTextColours(surface);
    return true;
}

}  // namespace

void GxRealFontFace(const QPaintDevice* deviceContext, GxFontRecord& font) {
    QFont asked(font.name);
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
    font.bold = answer.weight() > QFont::Medium;
    font.italic = answer.italic();
    font.underline = answer.underline();
}

void GxSetFont(const QString& destination, bool initialise, QString& fontName, float& fontSize,
               bool& bold, bool& italic, bool underline, bool strikeOut, quint32 textColour,
               quint32 fillColour, short fillStyle) {
    DrawSurface& surface = drawSurfaceFor(destination);
    if (initialise) {
        initialiseFrom(surface);
        return;
    }
    if (applyFont(surface, {fontName, fontSize, bold, italic, underline, strikeOut, textColour,
                            fillColour, fillStyle})) {
        return;
    }
    GxFontRecord real{fontName, fontSize, bold, italic, underline};
    GxRealFontFace(nullptr, real);
    fillCacheFrom(surface);
    fontName = real.name;
    fontSize = real.size;
    bold = real.bold;
    italic = real.italic;
    if (!applyFont(surface, {fontName, fontSize, bold, italic, underline, strikeOut, textColour,
                             fillColour, fillStyle})) {
        throw RuntimeError(runtime_errors::kInvalidProcedureCall,
                           QStringLiteral("The font %1 cannot be set").arg(fontName));
    }
}

}  // namespace nuvrel
