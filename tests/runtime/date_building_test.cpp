/*
 * Checks how serial dates are built from parts, from database texts and from compact digit texts.
 * The first test fixes the serial format with plain numbers, and the later ones use serialOn or
 * day 40172, 25 December 2009, as their reference. Unusable input mostly answers EmptyDate, but a
 * number too large for its field gives serial 0, which is a real day.
 */
#include "runtime/date_building.h"

#include <gtest/gtest.h>

#include "runtime/date_serial.h"
#include "support/qt_printers.h"

namespace nuvrel {
namespace {

double serialOn(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return serialOf(QDate(year, month, day), timeFromParts(hour, minute, second));
}

TEST(DateSerial, CountsFromTheEpochAndSubtractsTimesBeforeIt) {
    EXPECT_EQ(serialOn(1899, 12, 30), 0);
    EXPECT_EQ(serialOn(2009, 12, 25), 40172);
    EXPECT_EQ(serialOn(100, 1, 1), EmptyDate);
    EXPECT_EQ(serialOn(100, 1, 1, 12), -657434.5);
    // Splitting undoes the subtraction: the whole part is the day and the size of the fraction is
    // the time, so .5 is noon on the same day.
    const DateTimeParts parts = splitSerial(-657434.5);
    EXPECT_EQ(parts.date, QDate(100, 1, 1));
    EXPECT_EQ(parts.hour(), 12);
}

TEST(GxMakeDate, ChecksDayAndMonthCompletesTheCenturyAndCarries) {
    // Day 29 is accepted for February in any year and carries to 1 March when the year has none.
    // Days 30 and 31 are refused instead of carried.
    EXPECT_EQ(GxMakeDate(2009, 2, 29), serialOn(2009, 3, 1));
    EXPECT_EQ(GxMakeDate(2008, 2, 29), serialOn(2008, 2, 29));
    EXPECT_EQ(GxMakeDate(2009, 4, 31), EmptyDate);
    EXPECT_EQ(GxMakeDate(2009, 2, 30), EmptyDate);
    EXPECT_EQ(GxMakeDate(2009, 13, 1), EmptyDate);
    EXPECT_EQ(GxMakeDate(2009, 0, 1), EmptyDate);
    EXPECT_EQ(GxMakeDate(2009, 1, 0), EmptyDate);
    // Two-digit years below 40 belong to 2000 and those from 40 to 1900.
    EXPECT_EQ(GxMakeDate(39, 1, 1), serialOn(2039, 1, 1));
    EXPECT_EQ(GxMakeDate(40, 1, 1), serialOn(1940, 1, 1));
    EXPECT_EQ(GxMakeDate(0, 6, 15), serialOn(2000, 6, 15));
    EXPECT_EQ(GxMakeDate(12000, 1, 1), EmptyDate) << "beyond the calendar, without raising";
    EXPECT_EQ(GxMakeDate(QStringLiteral("x"), 1, 1), EmptyDate);
    EXPECT_EQ(GxMakeDate(QVariant(), 1, 1), EmptyDate);
}

TEST(GxMakeDateTime, AddsTheTimeOrSubtractsItBeforeTheEpoch) {
    EXPECT_DOUBLE_EQ(GxMakeDateTime(2009, 12, 25, 14, 30, 0), 40172 + 14.5 / 24);
    EXPECT_DOUBLE_EQ(GxMakeDateTime(1800, 1, 1, 6, 0, 0), serialOn(1800, 1, 1) - 0.25);
    EXPECT_DOUBLE_EQ(GxDateOnly(40172 + 14.5 / 24), 40172);
    // The fraction is cut towards zero. Rounding down would give -657435, the day before.
    EXPECT_DOUBLE_EQ(GxDateOnly(-657434.5), EmptyDate);
}

TEST(DatabaseTexts, ReadDatesAndTheEmptyDate) {
    EXPECT_EQ(GxDbTextToDate("2009-12-25"), 40172);
    // The date reader ignores a time that follows.
    EXPECT_EQ(GxDbTextToDate("2009-12-25 14:30:00.000"), 40172);
    EXPECT_EQ(GxDbTextToDate("0001-01-01"), EmptyDate);
    // 14:30:15 is 52215 seconds of the day's 86400.
    EXPECT_DOUBLE_EQ(GxDbTextToDateTime("2009-12-25 14:30:15"),
                     40172 + (14 * 3600 + 30 * 60 + 15) / 86400.0);
    EXPECT_EQ(GxDbTextToDateTime("0001-01-01 00:00:00"), EmptyDate);
    EXPECT_EQ(GxDbTextToDateTime("abcd"), EmptyDate) << "every field 0";
    EXPECT_EQ(GxDbTextToDate("1e10-01-01"), 0) << "a field beyond 16 bits gives 30 December 1899";
    EXPECT_EQ(GxDbTextToDate(""), EmptyDate);
}

TEST(CompactTexts, ReadDatesAndDateTimes) {
    EXPECT_EQ(GxCompactToDate("20091225"), 40172);
    EXPECT_DOUBLE_EQ(GxCompactToDateTime("20091225143000"), 40172 + 14.5 / 24);
    // As with the oversized database field, the answer is serial 0, 30 December 1899, and not
    // EmptyDate.
    EXPECT_EQ(GxCompactToDate("9e9x1225"), 0);
}

}  // namespace
}  // namespace nuvrel
