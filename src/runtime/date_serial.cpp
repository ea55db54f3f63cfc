/*
 * Converts between calendar dates, variants and serials, where the sign of the day decides whether
 * the time is added or subtracted. Building a serial ends in withTime, so the sign rule sits in
 * one place. Serials are not evenly ordered below day 0, so arithmetic goes through timeLineOf and
 * back through serialOfTimeLine.
 */
#include "runtime/date_serial.h"

#include <QDateTime>
#include <QTime>
#include <cmath>

#include "runtime/currency.h"

namespace nuvrel {

namespace {

// Julian day of 30 December 1899; a constant, so that dates work during static initialisation.
constexpr qint64 kEpochJulianDay = 2415019;

}  // namespace

qint64 dayNumber(QDate date) {
    return date.toJulianDay() - kEpochJulianDay;
}

QDate dateOfDayNumber(qint64 day) {
    return QDate::fromJulianDay(day + kEpochJulianDay);
}

DateTimeParts splitSerial(double serial) {
    // Truncation, not floor, finds the day on both sides of zero: -1.25 gives day -1 and 21600
    // seconds, 06:00.
    auto day = static_cast<qint64>(std::trunc(serial));
    auto seconds = static_cast<int>(
        std::llround(std::fabs(serial - static_cast<double>(day)) * kSecondsPerDay));
    if (seconds >= kSecondsPerDay) {
        // Rounded up to midnight: the next calendar day.
        seconds -= kSecondsPerDay;
        ++day;
    }
    return {dateOfDayNumber(day), seconds};
}

double serialOf(qint64 day, double timeOfDay) {
    return withTime(static_cast<double>(day), timeOfDay);
}

double serialOf(QDate date, double timeOfDay) {
    return serialOf(dayNumber(date), timeOfDay);
}

double timeOfDay(double serial) {
    return std::fabs(serial - std::trunc(serial));
}

// Below zero the fraction runs backwards, so it is turned round here: -1.25 (day -1, 06:00)
// becomes -0.75.
double timeLineOf(double serial) {
    return std::trunc(serial) + timeOfDay(serial);
}

double serialOfTimeLine(double timeLine) {
    // Floor keeps the time of day non-negative: -0.75 gives day -1 and time 0.25, hence serial
    // -1.25 again.
    const double day = std::floor(timeLine);
    return serialOf(static_cast<qint64>(day), timeLine - day);
}

std::optional<double> dateValue(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            return value.toDouble();
        case QMetaType::QDate: {
            const QDate date = value.toDate();
            return date.isValid() ? std::optional(serialOf(date)) : std::nullopt;
        }
        case QMetaType::QDateTime: {
            const QDateTime moment = value.toDateTime();
            if (!moment.isValid()) {
                return std::nullopt;
            }
            return serialOf(moment.date(),
                            moment.time().msecsSinceStartOfDay() / (1000.0 * kSecondsPerDay));
        }
        default:
            // Currency is a registered type whose id is known only at run time, so it cannot be a
            // case label.
            if (value.typeId() == qMetaTypeId<Currency>()) {
                return value.value<Currency>().toDouble();
            }
            return std::nullopt;
    }
}

bool isEmptyDateValue(const QVariant& value) {
    const std::optional<double> serial = dateValue(value);
    // The comparison is exact: 1 January 100 with a time other than midnight does not count as
    // empty.
    return !serial || *serial == EmptyDate;
}

}  // namespace nuvrel
