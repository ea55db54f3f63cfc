/*
 * Pads, searches, replaces, trims and wraps texts. Positions taken and answered by the search
 * functions count from 1, with 0 for not found, while Qt counts from 0 and answers -1. Wrapping is
 * built in layers: GxSplitLine takes one line off a text, GxWrapLines repeats that, and
 * GxLineCount and GxLine each hand out one of its two results.
 */
#include "runtime/string_functions.h"

namespace nuvrel {

namespace {

// Only the first character of the fill text is used; an empty one means a blank.
QChar fillCharacter(const QString& fill) {
    return fill.isEmpty() ? QLatin1Char(' ') : fill.front();
}

QString variantText(const QVariant& value) {
    return value.toString();
}

}  // namespace

QString GxPadRight(const QString& text, int length, const QString& fill) {
    if (length <= 0) {
        return {};
    }
    if (text.size() >= length) {
        return text.left(length);
    }
    return text + QString(length - text.size(), fillCharacter(fill));
}

QString GxPadLeft(const QString& text, int length, const QString& fill) {
    if (length <= 0) {
        return {};
    }
    if (text.size() >= length) {
        // Keeps the right end, where GxPadRight keeps the left: "12345" cut to 3 gives "345" here
        // and "123" there.
        return text.right(length);
    }
    return QString(length - text.size(), fillCharacter(fill)) + text;
}

int GxStrSearch(const QString& text, const QString& searched, int start) {
    const int from = start > 0 ? start : 1;
    if (text.isEmpty() || from > text.size()) {
        return 0;
    }
    if (searched.isEmpty()) {
        return from;
    }
    // Qt's -1 for no match becomes 0 through the + 1.
    return static_cast<int>(text.indexOf(searched, from - 1)) + 1;
}

int GxStrSearchRev(const QString& text, const QString& searched, int start) {
    const int last = (start > 0 && start < text.size()) ? start : static_cast<int>(text.size());
    // A searched text longer than last would make the start index below negative, which Qt counts
    // from the end of the text.
    if (text.isEmpty() || searched.size() > last) {
        return 0;
    }
    if (searched.isEmpty()) {
        return last;
    }
    // The occurrence must end at or before position last.
    return static_cast<int>(text.lastIndexOf(searched, last - searched.size())) + 1;
}

QString GxStrReplace(const QString& text, const QString& searched, const QString& replacement) {
    if (searched.isEmpty()) {
        return text;
    }
    QString result = text;
    return result.replace(searched, replacement);
}

// Overwrites just the first character of an occurrence: "--" with "+" turns "a--b" into "a+-b".
// The search restarts at the front because an overwrite can create an earlier match: "ab" with "b"
// turns "aab" into "abb" and then "bbb".
QString GxReplaceChars(const QString& text, const QString& searched, const QString& replacement) {
    if (searched.isEmpty() || replacement.isEmpty()) {
        return text;
    }
    const QChar character = replacement.front();
    // Overwriting with the searched text's own first character changes nothing and would
    // find the same occurrence for ever.
    if (character == searched.front()) {
        return text;
    }
    QString result = text;
    // Each overwrite removes one occurrence of the first character, so this ends.
    for (qsizetype at = result.indexOf(searched); at >= 0; at = result.indexOf(searched)) {
        result[at] = character;
    }
    return result;
}

QString GxNewLine() {
    return QStringLiteral("\r\n");
}

// Removes blanks only; tabs and line breaks stay, unlike with QString::trimmed.
QString trimmedRight(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' ')) {
        --end;
    }
    return text.left(end).toString();
}

QString trimmedSpaces(QStringView text) {
    return trimmedSpacesView(text).toString();
}

// The result points into the caller's characters, so those must outlive it. For an all-blank text
// begin reaches end and the view is empty.
QStringView trimmedSpacesView(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' ')) {
        ++begin;
    }
    while (end > begin && text[end - 1] == QLatin1Char(' ')) {
        --end;
    }
    return text.mid(begin, end - begin);
}

QVariant GxFormatMsg(const QString& messageTemplate, const QVariantList& arguments) {
    QString result = messageTemplate;
    for (qsizetype k = 0; k < arguments.size(); ++k) {
        // Placeholders count from 1: "%2 of %1" with the arguments 3 and 1 gives "1 of 3". A
        // placeholder without an argument stays in the text.
        const QString placeholder = QLatin1Char('%') + QString::number(k + 1);
        result.replace(placeholder, variantText(arguments[k]));
    }
    return result;
}

// firstLine is written before text is read for the last time, so the two must not be the same
// string. For a non-empty text rest always comes out shorter than text, which lets GxWrapLines
// end.
void GxSplitLine(const QString& text, int width, QString& firstLine, QString& rest) {
    if (width < 1) {
        firstLine.clear();
        rest.clear();
        return;
    }
    const qsizetype carriageReturn = text.indexOf(QLatin1Char('\r'));
    const qsizetype paragraphLength = carriageReturn < 0 ? text.size() : carriageReturn;
    if (paragraphLength <= width) {
        firstLine = text.left(paragraphLength);
        // Skips two characters, the carriage return and the line feed after it.
        rest = carriageReturn < 0 ? QString() : text.mid(carriageReturn + 2);
        return;
    }
    // A blank at the width or right after it still lets the line take width characters.
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), width);
    if (blank >= 0) {
        firstLine = text.left(blank);
        rest = text.mid(blank + 1);
        return;
    }
    firstLine = text.left(width);
    rest = text.mid(width);
}

// A negative lineNumber wraps the whole text. When the text has fewer lines than asked for, line
// holds the last one and count, the number of lines taken, stays below lineNumber.
void GxWrapLines(const QString& text, int lineNumber, int width, QString& line, int& count) {
    QString rest = text;
    while (rest.endsWith(QLatin1Char(' '))) {
        rest.chop(1);
    }
    line.clear();
    count = 0;
    while (!rest.isEmpty() && (lineNumber < 0 || count < lineNumber)) {
        QString remaining;
        GxSplitLine(rest, width, line, remaining);
        rest = std::move(remaining);
        ++count;
    }
}

int GxLineCount(const QString& text, int width) {
    QString line;
    int count = 0;
    GxWrapLines(text, -1, width, line, count);
    return count;
}

QString GxLine(const QString& text, int lineNumber, int width) {
    QString line;
    int count = 0;
    GxWrapLines(text, lineNumber, width, line, count);
    return line;
}

}  // namespace nuvrel
