/*
 * Draws lines, boxes and pictures on the surface that drawSurfaceFor finds for a destination, and
 * fits a box to a picture's proportions. GxDrawShape brackets its settings with two calls of
 * GxSaveDrawState, which keeps them in the state gxDrawState() returns. That state is not picked
 * by destination, so a save needs its restore before the next save. GxFitAspect touches no surface
 * and only changes the edges passed to it.
 */
#include "report/gx_shapes.h"

#include <QImageReader>
#include <cmath>

#include "platform/host_path.h"
#include "platform/runtime_error.h"
#include "report/draw_destination.h"
#include "report/draw_surface.h"
#include "report/gx_draw_state.h"
#include "runtime/file_functions.h"

namespace nuvrel {

namespace {

// A division as the report functions' language makes it: by zero it raises Division by zero,
// and 0 / 0 Overflow.
double quotient(double dividend, double divisor) {
    // Plain double division would give infinity or NaN here, for which std::lround has no defined
    // result.
    if (divisor == 0) {
        if (dividend == 0) {
            throw RuntimeError(runtime_errors::kOverflow, QStringLiteral("Overflow"));
        }
        throw RuntimeError(runtime_errors::kDivisionByZero, QStringLiteral("Division by zero"));
    }
    return dividend / divisor;
}

constexpr short kSave = -1;

}  // namespace

void GxDrawShape(const QString& destination, double verticalOffset, short lineWidth,
                 short fillStyle, quint32 fillColour, double x1, double y1, double x2, double y2,
                 quint32 colour, bool box, bool filled) {
    DrawSurface& surface = drawSurfaceFor(destination);
    GxSaveDrawState(kSave, destination);
    // A width of 0 or less draws with the width the surface already has.
    if (lineWidth > 0) {
        surface.setDrawWidth(lineWidth);
    }
    if (box) {
        surface.setFillStyle(fillStyle);
        if (fillStyle == kFillSolid) {
            surface.setFillColour(fillColour);
        }
    }
    // Both corners move with the offset: a shape keeps its size wherever the band lies.
    surface.drawLine(x1, verticalOffset + y1, x2, verticalOffset + y2, colour, box, filled);
    GxSaveDrawState(0, destination);
}

void GxSaveDrawState(short save, const QString& destination) {
    DrawSurface& surface = drawSurfaceFor(destination);
    GxDrawState& state = gxDrawState();
    if (save == kSave) {
        state.savedFillColour = surface.fillColour();
        state.savedFillStyle = surface.fillStyle();
        state.savedLineWidth = surface.drawWidth();
    } else {
        surface.setFillColour(state.savedFillColour);
        surface.setFillStyle(state.savedFillStyle);
        surface.setDrawWidth(state.savedLineWidth);
    }
}

void GxDrawPicture(const QString& destination, double verticalOffset, double horizontalOffset,
                   const QString& fileName, double left, double top, double width, double height) {
    DrawSurface& surface = drawSurfaceFor(destination);
    SurfacePicture& picture = surface.sourcePicture();
    // Without such a file the reading is skipped, and the picture the surface already holds is
    // painted.
    if (GxFileExists(fileName) == 1) {
        QImageReader reader(toHostPath(fileName));
        picture.image = reader.read();
        picture.file = picture.image.isNull() ? QString() : fileName;
        if (picture.image.isNull()) {
            return;
        }
    }
    surface.paintSourcePicture(
        QRectF(horizontalOffset + left, verticalOffset + top, width, height));
}

void GxFitAspect(qint32& left, qint32& top, qint32& right, qint32& bottom, qint32 pictureWidth,
                 qint32 pictureHeight) {
    // As doubles, so that the products below cannot overflow qint32.
    const double boxWidth = right - left;
    const double boxHeight = bottom - top;
    // The direction in which the picture exceeds the box by more keeps its length. In a box of 200
    // by 100, a picture of 400 by 100 gives 0 < 200, so the height becomes 200 * 100 / 400 = 50;
    // one of 100 by 400 gives 300 < -100, which fails, so the width becomes 100 * 100 / 400 = 25.
    if (pictureHeight - boxHeight < pictureWidth - boxWidth) {
        bottom = top +
                 static_cast<qint32>(std::lround(quotient(boxWidth * pictureHeight, pictureWidth)));
    } else {
        right = left +
                static_cast<qint32>(std::lround(quotient(boxHeight * pictureWidth, pictureHeight)));
    }
}

}  // namespace nuvrel
