#pragma once

#include <QString>

namespace nuvrel {

inline constexpr short kAlignLeft = 0;
inline constexpr short kAlignRight = 1;
inline constexpr short kAlignCentre = 2;

// The text at vertical offset + top, aligned within left .. left + width (shifted by the
// horizontal offset). Measures are twips.
void GxPrintTextAt(const QString& destination, double verticalOffset, double horizontalOffset,
                   const QString& text, short alignment, double left, double top, double width,
                   double height);

// The text broken into lines of the width, printed one below the other while they start above
// top + height.
void GxPrintTextBox(const QString& destination, double verticalOffset, double horizontalOffset,
                    const QString& text, short alignment, double left, double top, double width,
                    double height);

// True when the first count characters measure less than width - 15 twips.
bool GxTextFits(const QString& destination, const QString& text, int count, double width);

// The first line of the text that fits the width, and what remains after it (trimmed): the line
// ends at the first CR LF, else at the last blank it fits up to, else after the characters that
// fit; when nothing fits, both are empty.
void GxSplitTextLine(const QString& destination, const QString& text, double width, QString& line,
                     QString& rest);

}  // namespace nuvrel
