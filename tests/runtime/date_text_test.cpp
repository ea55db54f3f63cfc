/*
 * Checks the way from serial date to text. At the bottom formatDatePicture renders one picture;
 * GxSplitDatePicture shapes separate date and time pictures from the requested lengths, and the
 * text and display functions are checked on the joined result. Much of the file is about the empty
 * date, which comes out as nothing, as a blanked picture or as a real day depending on the
 * function called. Some tests replace the regional separators through ScopedPlatformSettings,
 * since those affect the output.
 */
#include "runtime/date_text.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/platform_settings.h"
#include "runtime/date_picture.h"
#include "runtime/date_serial.h"
#include "support/qt_printers.h"

namespace nuvrel {
namespace {

// A Friday in the fourth quarter. The afternoon hour separates the 12-hour from the 24-hour clock,
// and 5 seconds separates "s" from "ss".
const double kChristmas = serialOf(QDate(2009, 12, 25), timeFromParts(14, 30, 5));

TEST(DatePicture, FormatsEveryTokenWithTheRegionalSeparators) {
    EXPECT_EQ(formatDatePicture(kChristmas, u"dd/mm/yyyy hh:nn:ss"), "25/12/2009 14:30:05");
    EXPECT_EQ(formatDatePicture(kChristmas, u"d/m/yy h:n:s"), "25/12/09 14:30:5");
    EXPECT_EQ(formatDatePicture(kChristmas, u"hh:mm"), "14:30") << "m after an hour is minutes";
    // The escaped colons are literal and do not become the regional separator.
    EXPECT_EQ(formatDatePicture(kChristmas, u"yyyy-MM-dd hh\\:nn\\:ss"), "2009-12-25 14:30:05");
    EXPECT_EQ(formatDatePicture(kChristmas, u"ddd dddd mmm mmmm"), "Fri Friday Dec December");
    // AM/PM turns hour 14 into 2, quoted text is copied as it is, and q is the quarter, 4 for
    // December.
    EXPECT_EQ(formatDatePicture(kChristmas, u"h AM/PM \"at\" q"), "2 PM at 4");
    EXPECT_EQ(formatDatePicture(EmptyDate, u"dd/mm/yyyy"), "01/01/0100");

    // "/" and ":" in a picture only mark where the regional separators go. The change comes last
    // because the checks above expect "/" and ":" in the output.
    PlatformSettings settings = platformSettings();
    settings.regional.dateSeparator = QLatin1Char('.');
    settings.regional.timeSeparator = QLatin1Char('h');
    ScopedPlatformSettings regional(settings);
    EXPECT_EQ(formatDatePicture(kChristmas, u"dd/mm/yy hh:nn"), "25.12.09 14h30");
}

TEST(SplitDatePicture, ShapesDateAndTimeByTheirLengths) {
    // The lengths go in and come back changed, hence an expected value after the call for each.
    struct Case {
        int dateLength;
        int timeLength;
        const char* picture;
        const char* date;
        const char* time;
        int dateLengthAfter;
        int timeLengthAfter;
    };
    // Lengths 0 and 0 mean the full 10 and 8, and so do unsupported ones such as 7 and 3. A date
    // length of 0 beside a real time length drops the date. With -1 and -1 the date picture stays
    // as given and there is no time. In the last row the picture brings its own time, which is
    // split off and trimmed.
    const Case cases[] = {
        {10, 8, "dd/mm/yy", "dd/mm/yyyy", "hh:nn:ss", 10, 8},
        {0, 0, "dd/mm/yy", "dd/mm/yyyy", "hh:nn:ss", 10, 8},
        {8, 5, "dd/mm/yy", "dd/mm/yy", "hh:nn", 8, 5},
        {7, 3, "yy/mm/dd", "yyyy/mm/dd", "hh:nn:ss", 10, 8},
        {0, 2, "dd/mm/yy", "", "hh", 0, 2},
        {-1, -1, "dd/mm/yy", "dd/mm/yy", "", -1, -1},
        {8, 0, "dd/mm/yy  hh:nn  ", "dd/mm/yy", "hh:nn", 8, 0},
    };
    for (const Case& c : cases) {
        // Copies, because the call writes to both lengths and the picture while the table is
        // const.
        int dateLength = c.dateLength;
        int timeLength = c.timeLength;
        QString picture = c.picture;
        const SplitDatePicture split =
            GxSplitDatePicture(kChristmas, dateLength, timeLength, picture);
        EXPECT_EQ(split.datePicture, c.date) << c.picture << " " << c.dateLength;
        EXPECT_EQ(split.timePicture, c.time) << c.picture << " " << c.timeLength;
        EXPECT_EQ(dateLength, c.dateLengthAfter);
        EXPECT_EQ(timeLength, c.timeLengthAfter);
    }
}

TEST(DateTimeToText, WritesTheTransferFilesShapeAndNothingForTheEmptyDate) {
    QString picture = "dd/mm/yy";
    EXPECT_EQ(GxDateTimeToText(kChristmas, 10, 8, picture), "25/12/2009 14:30:05");
    EXPECT_EQ(picture, "dd/mm/yyyy hh:nn:ss") << "the joined picture is written back";
    EXPECT_EQ(GxDateTimeToText(EmptyDate, 10, 8, "dd/mm/yy"), "");
    EXPECT_EQ(GxDateTimeToText(QVariant(), 10, 8, "dd/mm/yy"), "");
    QString compact = "yy-mm-dd-hh.nn.ss";
    // This picture already holds date and time, and its hyphens and dots are kept.
    EXPECT_EQ(GxDateTimeToText(kChristmas, 8, 8, compact), "09-12-25-14.30.05");
}

TEST(DateTimeToDisplay, BlanksThePictureForAnEmptyValue) {
    QString picture = "dd/mm/yy";
    EXPECT_EQ(GxDateTimeToDisplay(kChristmas, 8, 5, picture), "25/12/09 14:30");
    QString again = "dd/mm/yy";
    // The date's letters turn to spaces and its separators stay, while the time shows zeros. Eight
    // date characters, a space and "00:00" make 14.
    EXPECT_EQ(GxDateTimeToDisplay(EmptyDate, 8, 5, again), "  /  /   00:00");
    QString timeOnly = "dd/mm/yy";
    EXPECT_EQ(GxDateTimeToDisplay(EmptyDate, 0, 5, timeOnly), "00:00");
}

TEST(DateToText, RendersTheEmptyDateAsEachVariantSays) {
    EXPECT_EQ(GxDateToText(kChristmas, "dd/mm/yy"), "25/12/09");
    EXPECT_EQ(GxDateToText(EmptyDate, "dd/mm/yy"), "");
    // Under a time picture the empty date is midnight, not blank; the OrEmpty variant blanks it
    // there too.
    EXPECT_EQ(GxDateToText(EmptyDate, "hh:nn"), "00:00");
    EXPECT_EQ(GxDateToTextOrEmpty(EmptyDate, "hh:nn"), "");
    EXPECT_EQ(GxDateToDisplay(EmptyDate, "dd/mm/yyyy"), "  /  /    ");
    EXPECT_EQ(GxDateToDisplay(kChristmas, "dd/mm/yyyy"), "25/12/2009");
    // The legacy variant prints a null value as the day behind EmptyDate, with the year 100
    // unpadded.
    EXPECT_EQ(GxDateToTextLegacy(QVariant(), "dd/mm/yyyy"), "01/01/100");
    // Only the lower-case letters are blanked, so the capital D remains.
    EXPECT_EQ(GxBlankPicture("Dd/mm/yy"), "D /  /  ");
    EXPECT_EQ(GxDateToCompact(kChristmas), "20091225");
    EXPECT_EQ(GxDateTimeToCompact(kChristmas), "20091225143005");
}

TEST(GxNowText, IsTheCurrentMomentWithLiteralColons) {
    PlatformSettings settings = platformSettings();
    // A dot as regional separator proves that the colons expected below are literal.
    settings.regional.timeSeparator = QLatin1Char('.');
    ScopedPlatformSettings regional(settings);
    const QString now = GxNowText();
    EXPECT_TRUE(
        QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(now).hasMatch())
        << now.toStdString();
    // The date is read again after the text was made, so midnight may fall between them; hour 0 is
    // accepted for that reason.
    EXPECT_TRUE(now.startsWith(QDate::currentDate().toString("yyyy-MM-dd")) ||
                QTime::currentTime().hour() == 0);
}

}  // namespace
}  // namespace nuvrel
