#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace nuvrel {

// Text of exactly length characters: fill on the right, or the leftmost length characters.
// Only the fill's first character counts; an empty fill is a blank.
QString GxPadRight(const QString& text, int length, const QString& fill = QString());
// Fill on the left, or the rightmost length characters.
QString GxPadLeft(const QString& text, int length, const QString& fill = QString());

// 1-based position of searched in text from start (0: from 1), 0 when absent.
int GxStrSearch(const QString& text, const QString& searched, int start = 0);
// 1-based position of the last occurrence that ends at or before start (0: the end).
int GxStrSearchRev(const QString& text, const QString& searched, int start = 0);

QString GxStrReplace(const QString& text, const QString& searched, const QString& replacement);
// Overwrites the first character of each occurrence of searched with the replacement character.
QString GxReplaceChars(const QString& text, const QString& searched, const QString& replacement);

QString GxNewLine();

// The text without its trailing blanks.
QString trimmedRight(QStringView text);
// The text without its leading and trailing blanks; tabs, line breaks and other white space
// stay, unlike QString::trimmed().
QString trimmedSpaces(QStringView text);
// The same, as a view into the text: nothing copied.
QStringView trimmedSpacesView(QStringView text);

// Replaces "%1", "%2", … by the arguments' texts, one argument after the other.
QVariant GxFormatMsg(const QString& messageTemplate, const QVariantList& arguments);

// Splits the first line of at most width characters off text.
void GxSplitLine(const QString& text, int width, QString& firstLine, QString& rest);
// Splits at most lineNumber lines (all when negative); answers the last one and the count.
void GxWrapLines(const QString& text, int lineNumber, int width, QString& line, int& count);
int GxLineCount(const QString& text, int width);
QString GxLine(const QString& text, int lineNumber, int width);

}  // namespace nuvrel
