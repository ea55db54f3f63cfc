#pragma once

#include <QString>
#include <QVariant>

namespace nuvrel {

// Adds n units of the interval ("yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s"); an empty
// or null date stays EmptyDate. GxDateAdd rebuilds the result so that a negative one has its
// time subtracted; GxDateAddPlain answers the sum as it comes.
double GxDateAdd(const QString& interval, double number, const QVariant& date);
double GxDateAddPlain(const QString& interval, double number, const QVariant& date);

// The month's last day at 23:59:59.
double GxEndOfMonth(const QVariant& date);
// The month, 0 for EmptyDate.
short GxMonth(double date);
// Compares by ">", "<", "=", ">=", "<=" or "<>"; later times of one negative day compare later.
bool GxDateCompare(const QVariant& first, const QString& comparison, double second);
// 0 for 0 and EmptyDate, the value when it is not negative, else its time of day.
double GxTimeFromEmptyDate(double dateTime);
// Values of 1 or more unchanged; a smaller value's time of day moved onto EmptyDate.
double GxTimeOnEmptyDate(double dateTime);
// Whole years from the first date to the second.
short GxAge(double from, double to);

}  // namespace nuvrel
