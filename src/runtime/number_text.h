#pragma once

#include <QString>
#include <QVariant>

namespace nuvrel {

// Number to a text of exactly length characters, right-aligned, "." as decimal point. A text
// value is answered unchanged; a null value or a length below 1 raises RuntimeError.
QString GxStr(const QVariant& value, int length, int decimals);
// Same with the regional decimal separator.
QString GxStrLocal(const QVariant& value, int length, int decimals);
// (length - 1) "#" followed by "0", or "0." and decimals zeros.
QString GxNumPicture(int length, int decimals);

// Halves up (toward plus infinity); a negative count rounds to tens, hundreds, …
double GxRound(const QVariant& value, const QVariant& decimals);
double GxTrunc(const QVariant& value, int decimals);
double GxTruncInt(const QVariant& value, const QVariant& decimals);

// The regional decimal separator.
QString GxSysDecSep();
// Translates decimal and group separators of a number text; "W" stands for the regional
// separator. Rewrites the text and answers it.
QString GxConvDecSep(const QString& from, const QString& to, QString& numberText);

// Formats with a numeric picture, then makes the decimal separator a comma and the group
// separator a point.
QString GxFormatNum(const QVariant& value, const QString& picture);
QString GxFormatNumPadded(const QVariant& value, const QString& picture);

// Leading number of the text with separator as decimal point; 0 on error. Rewrites the text.
double GxTextToNum(QString& numberText, const QString& separator);
qint32 GxValLong(const QString& text);
qint16 GxValInt(const QString& text);

// The value of a numeric variant (integers, double, currency, numeric text); RuntimeError for
// null and for anything else.
double numericValue(const QVariant& value);
// The value as a 32-bit integer, halves to the even neighbour; outside that range RuntimeError
// Overflow, and numericValue's errors for what is not a number.
qint32 longValue(const QVariant& value);
// The same for a 16-bit integer.
qint16 integerValue(const QVariant& value);

}  // namespace nuvrel
