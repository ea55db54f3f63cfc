#pragma once

#include <QString>
#include <QVariant>

namespace nuvrel {

// Kind 1: the weekday's name; any other kind: the month's name. The language ("ITA", "SPA",
// "POR", "CHS", "CHT", else English) is upper-cased in place. EmptyDate gives an empty text.
QString GxMonthDayName(short kind, const QVariant& date, QString& language);

// The English names, for the date pictures' "mmm", "mmmm", "ddd" and "dddd".
QString englishMonthName(int month);
QString englishWeekdayName(int weekdayFromSunday);

}  // namespace nuvrel
