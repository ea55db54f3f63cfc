#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace nuvrel {

// Reads a date, a date-time or a time typed or stored with a picture such as "dd/mm/yy" or
// "dd/mm/yy hh:nn:ss". The picture is rewritten as the reading adapts it (a four-digit year, a
// time picture). The flag is 0 when the text was read, -1 when it holds no valid date or time;
// the answer is then EmptyDate. Never raises.
double GxTextToDate(const QString& text, QString& picture, short& flag);
double GxTextToDate(const QString& text, const QString& picture, short& flag);

// The core reading against a picture; a two-digit year that matches the default date's day,
// month and year digits takes the default's own year. The flag keeps its value when the picture
// has neither a date nor an hour.
double GxParseDate(const QString& text, const QString& picture, const QVariant& defaultDate,
                   short& flag);

// True when GxTextToDate reads the text without error.
bool GxIsDate(const QString& text, const QString& picture);

// "hh:nn:ss", "hh:nn" or "hh" for a text that looks like a time of that shape, else "".
QString GxTimePicture(const QString& text);

// True when the text holds nothing but separators ("/", "-", ".", ":") and blanks.
bool GxSkipSeps(const QString& text);

// A picture without its separators and blanks; a text without blanks, its one-character parts
// between separators padded with a leading "0", and then without separators.
QString GxNormDatePicture(const QString& picture);
QString GxNormDateText(const QString& text);

// The text at the token's place in the picture, as long as the token, read as a leading
// number; nothing when the picture has no such token.
std::optional<double> GxPicField(const QString& text, const QString& picture, const QString& token);

}  // namespace nuvrel
