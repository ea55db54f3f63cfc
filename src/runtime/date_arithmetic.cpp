/*
 * Shifts, compares and measures dates held as double serials. On a negative serial the time of day
 * counts away from zero, so adding is done on a continuous time line: timeLineOf opens the serial
 * up, addedTimeLine moves it by the Step that stepOf found for the interval, and the callers turn
 * the result back into a serial. The functions that take a date to add to or to round up test it
 * with isEmptyDateValue before they dereference dateValue, and that order has to stay.
 */
#include "runtime/date_arithmetic.h"

#include <cmath>

#include "runtime/date_serial.h"

namespace nuvrel {

namespace {

enum class Unit { Years, Months, Days, Seconds, Unknown };

struct Step {
    Unit unit;
    double size;
};

Step stepOf(const QString& interval) {
    const QString name = interval.toLower();
    if (name == QLatin1String("yyyy")) {
        return {Unit::Years, 1};
    }
    if (name == QLatin1String("q")) {
        return {Unit::Months, 3};
    }
    if (name == QLatin1String("m")) {
        return {Unit::Months, 1};
    }
    // "w" moves by a single day like "d" and "y"; a whole week is "ww".
    if (name == QLatin1String("y") || name == QLatin1String("d") || name == QLatin1String("w")) {
        return {Unit::Days, 1};
    }
    if (name == QLatin1String("ww")) {
        return {Unit::Days, 7};
    }
    if (name == QLatin1String("h")) {
        return {Unit::Seconds, 3600};
    }
    if (name == QLatin1String("n")) {
        return {Unit::Seconds, 60};
    }
    if (name == QLatin1String("s")) {
        return {Unit::Seconds, 1};
    }
    // An unknown interval is no error: addedTimeLine then answers the time line unmoved.
    return {Unit::Unknown, 0};
}

// The sum on the continuous time line; months and years keep the day within the month.
double addedTimeLine(const Step& step, double number, double serial) {
    const double timeLine = timeLineOf(serial);
    // floor, not trunc, keeps the time positive before day zero: serial -2.25 is day -2 at 6:00,
    // its time line is -1.75, and this gives day -2 with time 0.25.
    const double day = std::floor(timeLine);
    const QDate date = dateOfDayNumber(static_cast<qint64>(day));
    const double time = timeLine - day;
    // Fractions of a unit are dropped toward zero, so 1.9 adds 1 and -1.9 takes away 1.
    const auto whole = static_cast<int>(std::trunc(number));
    switch (step.unit) {
        case Unit::Years:
            return static_cast<double>(dayNumber(date.addYears(whole))) + time;
        case Unit::Months:
            // QDate falls back to the last valid day: 31 January plus one month is the end of
            // February.
            return static_cast<double>(
                       dayNumber(date.addMonths(whole * static_cast<int>(step.size)))) +
                   time;
        case Unit::Days:
            return timeLine + std::trunc(number) * step.size;
        case Unit::Seconds:
            return timeLine + std::trunc(number) * step.size / kSecondsPerDay;
        case Unit::Unknown:
            break;
    }
    return timeLine;
}

}  // namespace

double GxDateAdd(const QString& interval, double number, const QVariant& date) {
    if (isEmptyDateValue(date)) {
        return EmptyDate;
    }
    return serialOfTimeLine(addedTimeLine(stepOf(interval), number, *dateValue(date)));
}

double GxDateAddPlain(const QString& interval, double number, const QVariant& date) {
    if (isEmptyDateValue(date)) {
        return EmptyDate;
    }
    const double serial = *dateValue(date);
    // Adding 6 hours to -2.25 moves the time line from -1.75 to -1.5. This function answers -2.25
    // + 0.25 = -2.0, where GxDateAdd rebuilds day -2 at 12:00 as -2.5.
    const double timeLine = addedTimeLine(stepOf(interval), number, serial);
    // The shift of the time line applied to the serial as it is, sign and all.
    return serial + (timeLine - timeLineOf(serial));
}

double GxEndOfMonth(const QVariant& date) {
    if (isEmptyDateValue(date)) {
        return EmptyDate;
    }
    const QDate day = splitSerial(*dateValue(date)).date;
    const QDate last = QDate(day.year(), day.month(), 1).addMonths(1).addDays(-1);
    return serialOf(last, timeFromParts(23, 59, 59));
}

short GxMonth(double date) {
    return date == EmptyDate ? 0 : static_cast<short>(splitSerial(date).date.month());
}

bool GxDateCompare(const QVariant& first, const QString& comparison, double second) {
    // A null first date takes part as EmptyDate.
    double a = dateValue(first).value_or(EmptyDate);
    double b = second;
    // For -2.25 (6:00) and -2.75 (18:00) the swap makes "<" true, as the clock has it; without it
    // the earlier time would compare as the later.
    if (a < 0 && std::trunc(a) == std::trunc(b)) {
        // On one negative day a larger time is a smaller number.
        std::swap(a, b);
    }
    const QString op = comparison.trimmed();
    if (op == QLatin1String(">")) {
        return a > b;
    }
    if (op == QLatin1String("<")) {
        return a < b;
    }
    if (op == QLatin1String("=")) {
        return a == b;
    }
    if (op == QLatin1String(">=")) {
        return a >= b;
    }
    if (op == QLatin1String("<=")) {
        return a <= b;
    }
    if (op == QLatin1String("<>")) {
        return a != b;
    }
    return false;
}

double GxTimeFromEmptyDate(double dateTime) {
    if (dateTime == 0 || dateTime == EmptyDate) {
        return 0;
    }
    return dateTime >= 0 ? dateTime : timeOfDay(dateTime);
}

double GxTimeOnEmptyDate(double dateTime) {
    if (dateTime >= 1) {
        return dateTime;
    }
    return withTime(EmptyDate, timeOfDay(dateTime));
}

short GxAge(double from, double to) {
    const QDate start = splitSerial(from).date;
    const QDate end = splitSerial(to).date;
    int years = end.year() - start.year();
    // The anniversary is built like any date, so 29 February carries to 1 March.
    const QDate anniversary = QDate(end.year(), start.month(), 1).addDays(start.day() - 1);
    // From 15 June 2000 to 14 June 2020 the years differ by 20, but the anniversary lies ahead, so
    // the age is 19. On the anniversary itself the year counts from midnight.
    if (static_cast<double>(dayNumber(anniversary)) > timeLineOf(to)) {
        --years;
    }
    return static_cast<short>(years);
}

}  // namespace nuvrel
