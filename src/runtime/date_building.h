#pragma once

#include <QString>
#include <QVariant>

namespace nuvrel {

// A date from its parts; EmptyDate for a day or month that cannot be. Years 0–39 are 2000–2039,
// 40–99 are 1940–1999; 29 February of a year without it carries to 1 March.
double GxMakeDate(const QVariant& year, const QVariant& month, const QVariant& day);
// GxMakeDate with the time of day added (subtracted for a negative date).
double GxMakeDateTime(const QVariant& year, const QVariant& month, const QVariant& day,
                      const QVariant& hour, const QVariant& minute, const QVariant& second);
// The date-time's day, rebuilt from its year, month and day.
double GxDateOnly(const QVariant& dateTime);

// "yyyy-mm-dd" and "yyyy-mm-dd hh:nn:ss" from the database; "0001-01-01" is EmptyDate. Any
// error gives 0.
double GxDbTextToDate(const QString& text);
double GxDbTextToDateTime(const QString& text);
// "yyyymmdd" and "yyyymmddhhnnss"; any error gives 0.
double GxCompactToDate(const QString& text);
double GxCompactToDateTime(const QString& text);

}  // namespace nuvrel
