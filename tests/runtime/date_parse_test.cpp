/*
 * Checks reading user text into serial dates under a picture such as "dd/mm/yy". GxTextToDate
 * returns the value, reports through a flag (0 for read, -1 for refused) and rewrites the picture
 * to the shape it found. A table drives most cases, and round trips through the text writers check
 * that both directions agree. The last tests cover GxParseDate, which also takes a default date,
 * and the helpers that normalise texts and recognise times.
 */
#include "runtime/date_parse.h"

#include <gtest/gtest.h>

#include "runtime/date_serial.h"
#include "runtime/date_text.h"
#include "support/qt_printers.h"

namespace nuvrel {
namespace {

double serialOn(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return serialOf(QDate(year, month, day), timeFromParts(hour, minute, second));
}

// withTime subtracts the time here, since the empty date lies before the epoch: 14:30 gives about
// -657434.604.
double timeOnEmptyDate(int hour, int minute) {
    return withTime(EmptyDate, timeFromParts(hour, minute, 0));
}

// The flag is needed beside the value: blank text and garbage both give EmptyDate, and only 0 or
// -1 tells them apart.
struct ParseCase {
    const char* text;
    const char* picture;
    double expected;
    short flag;
};

class TextToDate : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TextToDate, ReadsAsTheRulesSay) {
    const ParseCase& c = GetParam();
    // 99 is neither outcome, so a call that leaves the flag alone fails the test.
    short flag = 99;
    // The picture is a fresh QString for each case because the call may rewrite it.
    const double value = GxTextToDate(c.text, QString(c.picture), flag);
    EXPECT_DOUBLE_EQ(value, c.expected) << c.text << " with " << c.picture;
    EXPECT_EQ(flag, c.flag) << c.text << " with " << c.picture;
}

// Single-digit days and months are read when the date stands alone, but "5/1/2009 9:05:00" is
// refused. A time under a date picture lands on the empty date, so "12 AM", hour 0, equals
// EmptyDate itself with flag 0. Blank text, or separators alone, is an accepted empty date.
// 29/02/2009 is refused here, although GxMakeDate would carry it to 1 March.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToDate,
    ::testing::Values(
        ParseCase{"25/12/2009 14:30:00", "dd/mm/yy hh:nn:ss", serialOn(2009, 12, 25, 14, 30), 0},
        ParseCase{"25/12/2009", "dd/mm/yy", serialOn(2009, 12, 25), 0},
        ParseCase{"5/1/2009", "dd/mm/yy", serialOn(2009, 1, 5), 0},
        ParseCase{"5/1/2009 9:05:00", "dd/mm/yy hh:nn:ss", EmptyDate, -1},
        ParseCase{"25/12/09", "dd/mm/yy", serialOn(2009, 12, 25), 0},
        ParseCase{"25/12/75", "dd/mm/yy", serialOn(1975, 12, 25), 0},
        ParseCase{"25/12/39", "dd/mm/yy", serialOn(2039, 12, 25), 0},
        ParseCase{"25/12/40", "dd/mm/yy", serialOn(1940, 12, 25), 0},
        ParseCase{"01/01/0100 00:00:00", "dd/mm/yy hh:nn:ss", EmptyDate, 0},
        ParseCase{"25/12/09 14:30:00", "dd/mm/yy hh:nn:ss", serialOn(2009, 12, 25, 14, 30), 0},
        ParseCase{"2009-12-25", "yyyy-mm-dd", serialOn(2009, 12, 25), 0},
        ParseCase{"25.12.2009", "dd.mm.yy", serialOn(2009, 12, 25), 0},
        ParseCase{"25122009", "dd/mm/yy", serialOn(2009, 12, 25), 0},
        ParseCase{"251209", "ddmmyy", serialOn(2009, 12, 25), 0},
        ParseCase{"14:30", "dd/mm/yy", timeOnEmptyDate(14, 30), 0},
        ParseCase{"10 PM", "dd/mm/yy", timeOnEmptyDate(22, 0), 0},
        ParseCase{"12 AM", "dd/mm/yy", EmptyDate, 0}, ParseCase{"  ", "dd/mm/yy", EmptyDate, 0},
        ParseCase{" / / ", "dd/mm/yy", EmptyDate, 0},
        ParseCase{"31/04/2009", "dd/mm/yy", EmptyDate, -1},
        ParseCase{"29/02/2009", "dd/mm/yy", EmptyDate, -1},
        ParseCase{"32/01/2009", "dd/mm/yy", EmptyDate, -1},
        ParseCase{"01/13/2009", "dd/mm/yy", EmptyDate, -1},
        ParseCase{"25/12/2009 25:00:00", "dd/mm/yy hh:nn:ss", EmptyDate, -1},
        ParseCase{"garbage", "dd/mm/yy", EmptyDate, -1}));

TEST(TextToDate, WritesBackTheWidenedPicture) {
    QString picture = "dd/mm/yy hh:nn:ss";
    short flag = 0;
    GxTextToDate("25/12/2009 14:30:00", picture, flag);
    // The text has a four-digit year, so YY became YYYY, and the result is in capitals. A text
    // that is only a time replaces the whole picture with a lower-case time picture.
    EXPECT_EQ(picture, "DD/MM/YYYY HH:NN:SS");
    QString timePicture = "dd/mm/yy";
    GxTextToDate("14:30", timePicture, flag);
    EXPECT_EQ(timePicture, "hh:nn");
}

TEST(TextToDate, ReadsBackWhatTheTransferFileWrites) {
    // The values lie on both sides of the epoch, where the time changes sign. The last one, 10:00
    // on the empty date, must be written in full: blank text would read back as EmptyDate.
    for (const double value : {serialOn(2009, 12, 25, 14, 30), serialOn(1975, 3, 1, 0, 0, 59),
                               serialOn(2039, 12, 31, 23, 59, 59), serialOn(1800, 7, 4, 6, 15),
                               serialOn(100, 1, 1, 10, 0)}) {
        const QString written = GxDateTimeToText(value, 10, 8, "dd/mm/yy");
        short flag = 99;
        EXPECT_DOUBLE_EQ(GxTextToDate(written, QStringLiteral("dd/mm/yy hh:nn:ss"), flag), value)
            << written.toStdString();
        EXPECT_EQ(flag, 0);
    }
    // Two digits survive the trip only for years 1940 to 2039: 75 returns as 1975.
    const QString twoDigits = GxDateToText(serialOn(1975, 6, 30), "dd/mm/yy");
    short flag = 99;
    EXPECT_EQ(GxTextToDate(twoDigits, QStringLiteral("dd/mm/yy"), flag), serialOn(1975, 6, 30));
}

TEST(GxParseDate, TakesTheDefaultYearForAMatchingTwoDigitYear) {
    short flag = 0;
    // The default is 25/12/09 itself when written with two digits, so its century wins and the
    // answer is 1909. One day's difference, as in the next call, brings back the usual rule and
    // 2009.
    EXPECT_EQ(GxParseDate("25/12/09", "dd/mm/yy", serialOn(1909, 12, 25), flag),
              serialOn(1909, 12, 25));
    EXPECT_EQ(GxParseDate("25/12/09", "dd/mm/yy", serialOn(1909, 12, 24), flag),
              serialOn(2009, 12, 25));
    EXPECT_EQ(GxParseDate("25/12/2009", "dd/mm/yyyy", serialOn(1909, 12, 25), flag),
              serialOn(2009, 12, 25));
    // The same eight digits that GxTextToDate accepts are refused here under a two-digit year
    // picture.
    EXPECT_EQ(GxParseDate("25122009", "ddmmyy", EmptyDate, flag), EmptyDate)
        << "four digits of year";
    EXPECT_EQ(flag, -1);
}

TEST(GxParseDate, KeepsTheFlagWhenThePictureHasNoDateOrHour) {
    // Both starting values are tried because the call leaves the flag as it was, so a caller must
    // set it first.
    short flag = -1;
    EXPECT_EQ(GxParseDate("30", "nn", EmptyDate, flag), EmptyDate);
    EXPECT_EQ(flag, -1);
    flag = 0;
    GxParseDate("30", "nn", EmptyDate, flag);
    EXPECT_EQ(flag, 0);
}

TEST(DateTextHelpers, NormaliseAndRecogniseTimes) {
    // Day and month are padded to two digits but the hour is not, giving 11 digits where
    // DDMMYYYYHHNN has 12.
    EXPECT_EQ(GxNormDateText("5/1/2009 9:05"), "05012009905");
    EXPECT_EQ(GxNormDatePicture("DD/MM/YYYY HH:NN"), "DDMMYYYYHHNN");
    EXPECT_EQ(GxTimePicture(" 14:30:00 "), "hh:nn:ss");
    EXPECT_EQ(GxTimePicture("9:5"), "hh:nn");
    EXPECT_EQ(GxTimePicture("10 PM"), "hh");
    EXPECT_EQ(GxTimePicture("10pm"), "hh");
    // A bare number of this kind is taken as an hour, while an empty answer means the text is no
    // time.
    EXPECT_EQ(GxTimePicture("10"), "hh");
    EXPECT_EQ(GxTimePicture("25/12/2009"), "");
    // True means that nothing but separators and spaces was found.
    EXPECT_TRUE(GxSkipSeps(" /-.: "));
    EXPECT_FALSE(GxSkipSeps(" 1/ "));
    EXPECT_TRUE(GxIsDate("25/12/2009", "dd/mm/yy"));
    EXPECT_FALSE(GxIsDate("31/04/2009", "dd/mm/yy"));
}

}  // namespace
}  // namespace nuvrel
