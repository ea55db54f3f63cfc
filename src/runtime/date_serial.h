#pragma once

#include <QDate>
#include <QVariant>
#include <optional>

namespace nuvrel {

// Dates are OLE Automation serials: whole days from 30 December 1899, the fraction the time of
// day. Before that day the serial is negative and the time is subtracted from it.

// 1 January 100 at 00:00: the value that stands for no date.
inline constexpr double EmptyDate = -657434.0;

inline constexpr int kSecondsPerDay = 86400;

// A serial taken apart: the calendar day and the time of day in whole seconds.
struct DateTimeParts {
    QDate date;
    int secondsOfDay = 0;

    int hour() const { return secondsOfDay / 3600; }
    int minute() const { return secondsOfDay / 60 % 60; }
    int second() const { return secondsOfDay % 60; }
};

// The serial's calendar day and time, the time rounded to the nearest second.
DateTimeParts splitSerial(double serial);

// Day number of a calendar date (0 for 30 December 1899).
qint64 dayNumber(QDate date);
QDate dateOfDayNumber(qint64 day);

// Serial of a day number plus a time of day (a fraction of a day), with the time added to a
// non-negative day and subtracted from a negative one.
double serialOf(qint64 day, double timeOfDay);
double serialOf(QDate date, double timeOfDay = 0.0);

// A two-digit year with its century: 0–39 in 2000–2039, 40–99 in 1940–1999; others unchanged.
inline int completedYear(int year) {
    if (year >= 0 && year <= 39) {
        return year + 2000;
    }
    return year >= 40 && year <= 99 ? year + 1900 : year;
}

// A date with a time of day: added to a non-negative date, subtracted from a negative one.
inline double withTime(double date, double timeOfDay) {
    return date >= 0 ? date + timeOfDay : date - timeOfDay;
}

// Hours, minutes and seconds as a fraction of a day; whole days carry over.
inline double timeFromParts(double hour, double minute, double second) {
    return (hour * 3600.0 + minute * 60.0 + second) / kSecondsPerDay;
}

// Position on a continuous time line: day number + time of day, whatever the sign.
double timeLineOf(double serial);
double serialOfTimeLine(double timeLine);

// The time of day of a serial, between 0 and 1.
double timeOfDay(double serial);

// The serial in a variant (numbers, QDate, QDateTime); nothing for null and for anything that
// is not a date.
std::optional<double> dateValue(const QVariant& value);

// True for EmptyDate and for a null value.
bool isEmptyDateValue(const QVariant& value);

}  // namespace nuvrel
