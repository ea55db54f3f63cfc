/*
 * Prints text on a destination's surface, either as one aligned line or wrapped into a box.
 * GxPrintTextBox takes one line at a time off the remaining text with GxSplitTextLine and hands it
 * to GxPrintTextAt, until the text or the box's height is used up. Wrapping rests on GxTextFits,
 * which measures with the surface's current font, so the font has to be set before the call.
 */
#include "report/gx_text.h"

#include "report/draw_destination.h"
#include "report/draw_surface.h"
#include "runtime/string_functions.h"

namespace nuvrel {

namespace {

// A line of text may not reach the box's right edge by so much.
constexpr double kTextMargin = 15.0;

// With left 100, width 1000 and a text 400 wide, right alignment starts at 700 and centred at 400;
// an unknown alignment counts as left.
double alignedLeft(short alignment, double left, double width, double textWidth) {
    switch (alignment) {
        case kAlignRight:
            return left + width - textWidth;
        case kAlignCentre:
            return left + width / 2 - textWidth / 2;
        default:
            return left;
    }
}

// The longest prefix of the paragraph that fits: up to its last blank that fits, else up to the
// characters that fit; -1 when nothing fits. Sets whether a blank ends the line.
qsizetype fittingLength(const QString& destination, const QString& paragraph, double width,
                        bool& atBlank) {
    atBlank = true;
    // The search runs from the last blank to the first. A blank at 0 must end it by hand, because
    // lastIndexOf takes a start of -1 as the last character and would begin again.
    for (qsizetype blank = paragraph.lastIndexOf(QLatin1Char(' ')); blank >= 0;
         blank = blank == 0 ? -1 : paragraph.lastIndexOf(QLatin1Char(' '), blank - 1)) {
        if (GxTextFits(destination, paragraph, static_cast<int>(blank), width)) {
            return blank;
        }
    }
    atBlank = false;
    // The caller has already found the whole paragraph too wide, so the count starts one character
    // short of it.
    qsizetype count = paragraph.size() - 1;
    while (count > 0 && !GxTextFits(destination, paragraph, static_cast<int>(count), width)) {
        --count;
    }
    return count > 0 ? count : -1;
}

}  // namespace

void GxPrintTextAt(const QString& destination, double verticalOffset, double horizontalOffset,
                   const QString& text, short alignment, double left, double top, double width,
                   double /*height*/) {
    DrawSurface& surface = drawSurfaceFor(destination);
    const double x =
        horizontalOffset + alignedLeft(alignment, left, width, surface.textWidth(text));
    surface.printText(x, verticalOffset + top, text);
}

void GxPrintTextBox(const QString& destination, double verticalOffset, double horizontalOffset,
                    const QString& text, short alignment, double left, double top, double width,
                    double height) {
    const DrawSurface& surface = drawSurfaceFor(destination);
    QString remaining = trimmedSpaces(text);
    double lineTop = top;
    // Only a line's start is checked: with height 500 and lines of 240, lines start at 0, 240 and
    // 480, and the last one reaches below the box.
    while (!remaining.isEmpty() && lineTop < top + height) {
        QString line;
        QString rest;
        // The remainder goes into its own string, since the split assigns line before it has
        // finished reading the text.
        GxSplitTextLine(destination, remaining, width, line, rest);
        GxPrintTextAt(destination, verticalOffset, horizontalOffset, line, alignment, left, lineTop,
                      width, surface.textHeight());
        lineTop += surface.textHeight();
        remaining = rest;
    }
}

bool GxTextFits(const QString& destination, const QString& text, int count, double width) {
    return drawSurfaceFor(destination).textWidth(text.left(count)) < width - kTextMargin;
}

void GxSplitTextLine(const QString& destination, const QString& text, double width, QString& line,
                     QString& rest) {
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\r'));
    const QString paragraph = lineEnd < 0 ? text : text.left(lineEnd);
    if (GxTextFits(destination, paragraph, static_cast<int>(paragraph.size()), width)) {
        line = paragraph;
        // The break is a CR with an optional LF after it; an LF alone does not end a line.
        qsizetype next = lineEnd < 0 ? text.size() : lineEnd + 1;
        if (next < text.size() && text[next] == QLatin1Char('\n')) {
            ++next;
        }
        rest = trimmedSpaces(QStringView(text).mid(next));
        return;
    }
    bool atBlank = false;
    const qsizetype length = fittingLength(destination, paragraph, width, atBlank);
    // Dropping the rest as well ends the loop in GxPrintTextBox.
    if (length < 0) {
        line.clear();
        rest.clear();
        return;
    }
    line = paragraph.left(length);
    // Cut from the whole text, not the paragraph, so later paragraphs stay in the rest. The blank
    // that ended the line is skipped.
    rest = trimmedSpaces(QStringView(text).mid(atBlank ? length + 1 : length));
}

}  // namespace nuvrel
