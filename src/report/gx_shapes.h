#pragma once

#include <QString>

namespace nuvrel {

// A line from (x1, vertical offset + y1) to (x2, vertical offset + y2) in the colour, or with box
// the rectangle of those corners, its inside as the fill style (and colour, for solid) says or,
// with filled, in the colour. The destination's fill and line width are as before afterwards.
void GxDrawShape(const QString& destination, double verticalOffset, short lineWidth,
                 short fillStyle, quint32 fillColour, double x1, double y1, double x2, double y2,
                 quint32 colour, bool box, bool filled);

// -1 keeps the destination's fill colour, fill style and line width; anything else puts the kept
// ones back.
void GxSaveDrawState(short save, const QString& destination);

// Reads the file, when it exists, into the destination's picture "GX_BMPSRC" (which a file that
// cannot be read empties), then paints that picture scaled into the box.
void GxDrawPicture(const QString& destination, double verticalOffset, double horizontalOffset,
                   const QString& fileName, double left, double top, double width, double height);

// Shrinks the box's height or width to the picture's proportions; its top-left corner stays.
void GxFitAspect(qint32& left, qint32& top, qint32& right, qint32& bottom, qint32 pictureWidth,
                 qint32 pictureHeight);

}  // namespace nuvrel
