/*
 * Builds date serials from separate parts or from fixed-position database and compact texts. The
 * parts come in through wholeNumber, which answers nothing for bad input, or through field, which
 * raises; both ways end in makeDate, which checks day, month and year and answers EmptyDate when
 * they do not fit. The text readers run inside zeroOnError, so a raise becomes 0 while an
 * impossible date stays EmptyDate.
 */
#include "runtime/date_building.h"

#include <cmath>
#include <optional>

#include "platform/runtime_error.h"
#include "runtime/date_serial.h"
#include "runtime/number_parsing.h"
#include "runtime/number_text.h"

namespace nuvrel {

namespace {

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

// Lets 29 February through for any year, since the year is not known here; makeDate deals with the
// years that lack it.
bool dayFitsMonth(int month, int day) {
    if (day <= 0 || month <= 0 || day > 31 || month > 12) {
        return false;
    }
    if (month == 2) {
        return day <= 29;
    }
    return !(day > 30 && (month == 4 || month == 6 || month == 9 || month == 11));
}

double makeDate(int year, int month, int day) {
    if (!dayFitsMonth(month, day)) {
        return EmptyDate;
    }
    // Completion comes before the range check: a year 24 is 2024 by then, while the bare 24 would
    // fail as below kFirstYear.
    const int fullYear = completedYear(year);
    if (fullYear < kFirstYear || fullYear > kLastYear) {
        return EmptyDate;
    }
    // The first of the month plus the days carries an overflowing day into the next month.
    return serialOf(QDate(fullYear, month, 1).addDays(day - 1));
}

double makeDateTime(int year, int month, int day, int hour, int minute, int second) {
    return withTime(makeDate(year, month, day), timeFromParts(hour, minute, second));
}

// A whole number from a variant, halves to even; nothing when it is not a number.
std::optional<int> wholeNumber(const QVariant& value) {
    try {
        const double number = std::nearbyint(numericValue(value));
        // The parts are limited to 16 bits, so 32768 counts as not a number and the caller falls
        // back.
        if (number < -32768 || number > 32767) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// Characters first..first+length-1 (1-based) read as a leading number and made a 16-bit
// integer; an overflow raises, as the conversion does.
int field(const QString& text, int first, int length) {
    const std::optional<double> number = leadingNumber(QStringView(text).mid(first - 1, length));
    // When there is no number, 1e300 stands in for it, so that the range check below raises for
    // this case too.
    const double rounded = number ? std::nearbyint(*number) : 1e300;
    if (rounded < -32768 || rounded > 32767) {
        throw RuntimeError(runtime_errors::kOverflow, QStringLiteral("Overflow"));
    }
    return static_cast<int>(rounded);
}

QString withFirstYear(QString text) {
    // makeDate would complete year 1 to 2001. The replacement is also ten characters long, so the
    // time fields behind it keep their positions.
    if (text.startsWith(QLatin1String("0001-01-01"))) {
        text.replace(0, 10, QStringLiteral("0100-01-01"));
    }
    return text;
}

template <typename Reader>
double zeroOnError(Reader read) {
    // Only a RuntimeError becomes 0. A text with month 13 raises nothing and comes back as
    // EmptyDate from makeDate.
    try {
        return read();
    } catch (const RuntimeError&) {
        return 0.0;
    }
}

}  // namespace

double GxMakeDate(const QVariant& year, const QVariant& month, const QVariant& day) {
    const auto y = wholeNumber(year);
    const auto m = wholeNumber(month);
    const auto d = wholeNumber(day);
    if (!y || !m || !d) {
        return EmptyDate;
    }
    return makeDate(*y, *m, *d);
}

double GxMakeDateTime(const QVariant& year, const QVariant& month, const QVariant& day,
                      const QVariant& hour, const QVariant& minute, const QVariant& second) {
    // An impossible date is EmptyDate here, and a valid time is still put onto it.
    const double date = GxMakeDate(year, month, day);
    const auto h = wholeNumber(hour);
    const auto n = wholeNumber(minute);
    const auto s = wholeNumber(second);
    // A time that is not a number leaves the date alone rather than raising.
    return h && n && s ? withTime(date, timeFromParts(*h, *n, *s)) : date;
}

double GxDateOnly(const QVariant& dateTime) {
    const std::optional<double> serial = dateValue(dateTime);
    if (!serial) {
        return EmptyDate;
    }
    const QDate date = splitSerial(*serial).date;
    return makeDate(date.year(), date.month(), date.day());
}

double GxDbTextToDate(const QString& text) {
    return zeroOnError([&] {
        const QString date = withFirstYear(text.left(10));
        // Fields are taken by position and the characters between them are not looked at:
        // "2024-03-15" gives 2024 from 1, 03 from 6 and 15 from 9.
        return makeDate(field(date, 1, 4), field(date, 6, 2), field(date, 9, 2));
    });
}

double GxDbTextToDateTime(const QString& text) {
    return zeroOnError([&] {
        const QString moment = withFirstYear(text.left(19));
        return makeDateTime(field(moment, 1, 4), field(moment, 6, 2), field(moment, 9, 2),
                            field(moment, 12, 2), field(moment, 15, 2), field(moment, 18, 2));
    });
}

double GxCompactToDate(const QString& text) {
    return zeroOnError([&] {
        const QString date = text.left(8);
        return makeDate(field(date, 1, 4), field(date, 5, 2), field(date, 7, 2));
    });
}

double GxCompactToDateTime(const QString& text) {
    return zeroOnError([&] {
        const QString moment = text.left(20);
        // Without separators the fields lie side by side: "20240315143005" is 15 March 2024,
        // 14:30:05. Characters after the fourteenth are not read.
        return makeDateTime(field(moment, 1, 4), field(moment, 5, 2), field(moment, 7, 2),
                            field(moment, 9, 2), field(moment, 11, 2), field(moment, 13, 2));
    });
}

}  // namespace nuvrel
