/*
 * Checks adding intervals, month ends, ages, comparisons, times on the empty date and localized
 * day and month names. Dates travel as double serials: whole days from 30 December 1899, with the
 * time as a fraction of a day. Before that epoch the fraction is subtracted, so a later time is a
 * smaller number, and several cases exist only to pin that down. Expected values come from
 * serialOn, which relies on the same serialOf the runtime offers, so the serial format itself has
 * to be tested elsewhere.
 */
#include "runtime/date_arithmetic.h"

#include <gtest/gtest.h>

#include "runtime/date_serial.h"
#include "runtime/month_day_names.h"
#include "support/qt_printers.h"

namespace nuvrel {
namespace {

double serialOn(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return serialOf(QDate(year, month, day), timeFromParts(hour, minute, second));
}

TEST(GxDateAdd, AddsEveryIntervalAndKeepsNegativeTimesSubtracted) {
    const double christmas = serialOn(2009, 12, 25, 14, 30);
    EXPECT_DOUBLE_EQ(GxDateAdd("d", 7, christmas), serialOn(2010, 1, 1, 14, 30));
    // Here "ww" is one whole week, so it lands on the same moment as 7 days.
    EXPECT_DOUBLE_EQ(GxDateAdd("ww", 1, christmas), serialOn(2010, 1, 1, 14, 30));
    // Two months after 31 December would be 31 February, so the day is cut back to the last one,
    // 28 in 2010.
    EXPECT_DOUBLE_EQ(GxDateAdd("m", 2, serialOn(2009, 12, 31)), serialOn(2010, 2, 28));
    EXPECT_DOUBLE_EQ(GxDateAdd("q", 1, christmas), serialOn(2010, 3, 25, 14, 30));
    EXPECT_DOUBLE_EQ(GxDateAdd("yyyy", -1, christmas), serialOn(2008, 12, 25, 14, 30));
    EXPECT_DOUBLE_EQ(GxDateAdd("h", 10, christmas), serialOn(2009, 12, 26, 0, 30));
    // "n" is minutes, because "m" is months: 14:30 less 31 minutes is 13:59.
    EXPECT_DOUBLE_EQ(GxDateAdd("n", -31, christmas), serialOn(2009, 12, 25, 13, 59));
    EXPECT_DOUBLE_EQ(GxDateAdd("s", 30, christmas), serialOn(2009, 12, 25, 14, 30, 30));
    // 1 January 1800 is -36522 and its noon is -36522.5. Simply adding 13/24 would give about
    // -36521.96, which reads as 23:00 on 2 January; the right answer, 01:00, is -36521 - 1/24.
    EXPECT_DOUBLE_EQ(GxDateAdd("h", 13, serialOn(1800, 1, 1, 12)), serialOn(1800, 1, 2, 1));
    // An empty date absorbs the addition, and a null value counts as empty.
    EXPECT_EQ(GxDateAdd("d", 1, EmptyDate), EmptyDate);
    EXPECT_EQ(GxDateAdd("d", 1, QVariant()), EmptyDate);
    EXPECT_DOUBLE_EQ(GxDateAddPlain("d", 1, christmas), serialOn(2009, 12, 26, 14, 30));
}

TEST(DateHelpers, EndOfMonthMonthAndAge) {
    // The input's own time is dropped: the answer is the last second of the month, and the leap
    // year gives the 29th.
    EXPECT_DOUBLE_EQ(GxEndOfMonth(serialOn(2008, 2, 10, 8)), serialOn(2008, 2, 29, 23, 59, 59));
    EXPECT_DOUBLE_EQ(GxEndOfMonth(serialOn(2009, 12, 1)), serialOn(2009, 12, 31, 23, 59, 59));
    EXPECT_EQ(GxEndOfMonth(EmptyDate), EmptyDate);
    EXPECT_EQ(GxMonth(serialOn(2009, 7, 4)), 7);
    // EmptyDate is 1 January 100 as a calendar day, yet its month is reported as 0, not 1.
    EXPECT_EQ(GxMonth(EmptyDate), 0);
    EXPECT_EQ(GxAge(serialOn(1975, 6, 30), serialOn(2009, 6, 29)), 33);
    EXPECT_EQ(GxAge(serialOn(1975, 6, 30), serialOn(2009, 6, 30)), 34);
    EXPECT_EQ(GxAge(serialOn(2008, 2, 29), serialOn(2009, 2, 28)), 0) << "anniversary is 1 March";
    EXPECT_EQ(GxAge(serialOn(2008, 2, 29), serialOn(2009, 3, 1)), 1);
}

TEST(GxDateCompare, ComparesByTheOperatorWithLaterTimesLaterOnNegativeDays) {
    // 09:00 is -657434.375 and 10:00 is about -657434.417, so comparing the raw doubles would put
    // ten before nine.
    const double nine = serialOn(100, 1, 1, 9);
    const double ten = serialOn(100, 1, 1, 10);
    EXPECT_TRUE(GxDateCompare(ten, ">", nine));
    EXPECT_FALSE(GxDateCompare(ten, "<", nine));
    // Spaces around the operator are ignored.
    EXPECT_TRUE(GxDateCompare(serialOn(2009, 1, 2), " >= ", serialOn(2009, 1, 1)));
    EXPECT_TRUE(GxDateCompare(serialOn(2009, 1, 1), "<>", serialOn(2009, 1, 2)));
    EXPECT_TRUE(GxDateCompare(serialOn(2009, 1, 1), "=", serialOn(2009, 1, 1)));
    // "=>" is not read as ">=": equal dates answer false.
    EXPECT_FALSE(GxDateCompare(serialOn(2009, 1, 1), "=>", serialOn(2009, 1, 1)));
}

TEST(EmptyDateTimes, MoveTimesOffAndOntoTheEmptyDate) {
    const double tenOnEmpty = withTime(EmptyDate, 10.0 / 24);
    EXPECT_EQ(GxTimeFromEmptyDate(0), 0);
    EXPECT_EQ(GxTimeFromEmptyDate(EmptyDate), 0);
    // Near the empty date a double keeps the time to about 1e-10 of a day.
    EXPECT_NEAR(GxTimeFromEmptyDate(tenOnEmpty), 10.0 / 24, 1e-9);
    // A value that falls on a real day passes through both functions unchanged; only times on the
    // empty date, or bare times below one day, are moved.
    EXPECT_DOUBLE_EQ(GxTimeFromEmptyDate(40172.5), 40172.5);
    EXPECT_DOUBLE_EQ(GxTimeOnEmptyDate(10.0 / 24), tenOnEmpty);
    EXPECT_DOUBLE_EQ(GxTimeOnEmptyDate(tenOnEmpty), tenOnEmpty);
    EXPECT_DOUBLE_EQ(GxTimeOnEmptyDate(40172.5), 40172.5);
}

TEST(GxMonthDayName, AnswersFromTheLanguagesTable) {
    const double sunday = serialOn(2009, 12, 27);
    // The language goes in by reference and is rewritten, so each call needs a named QString.
    QString portuguese = "por";
    EXPECT_EQ(GxMonthDayName(1, sunday, portuguese), "Domingo");
    EXPECT_EQ(portuguese, "POR") << "upper-cased in place";
    QString unknown = "xx";
    // An unknown language falls back to English.
    EXPECT_EQ(GxMonthDayName(1, sunday, unknown), "Sunday");
    QString italian = "ita";
    EXPECT_EQ(GxMonthDayName(1, serialOn(2009, 12, 28), italian), QStringLiteral("Lunedí"));
    QString spanish = "SPA";
    EXPECT_EQ(GxMonthDayName(2, sunday, spanish), "Diciembre");
    EXPECT_EQ(GxMonthDayName(2, EmptyDate, spanish), "");
    QString chinese = "chs";
    const QString month = GxMonthDayName(2, sunday, chinese);
    // The string holds one character per GB2312 byte, so toLatin1 recovers the bytes exactly. With
    // real Chinese characters it would lose them.
    EXPECT_EQ(month.toLatin1(), QByteArray("\xCA\xAE\xB6\xFE\xD4\xC2")) << "GB2312 bytes, one each";
    EXPECT_EQ(GxMonthDayName(1, sunday, chinese).toLatin1(),
              QByteArray("\xD0\xC7\xC6\xDA\xC8\xD5"));
}

}  // namespace
}  // namespace nuvrel
