/*
 * Checks the conversions between stored values and the text of one field, in both directions and
 * without a database. The render functions give what an export writes, convertField() what an
 * import stores, and untransferableText() tells beforehand which texts would not survive the trip.
 * A conversion reports a problem or a milder warning beside its value, and the tests check which
 * of them is set.
 */
#include "transfer/transfer_fields.h"

#include <gtest/gtest.h>

#include "platform/platform_settings.h"
#include "runtime/date_building.h"
#include "runtime/date_serial.h"
#include "runtime/number_parsing.h"
#include "transfer/field_splitter.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {
namespace {

// Finds a column definition by name, so that a test converts with the real kind and width. The
// table must be a known one, because the lookup result is used at once; an unknown column throws,
// which fails the test. The reference points into the table's own list of columns.
const TransferColumn& columnOf(const char* table, const char* name) {
    for (const TransferColumn& column : transferTableNamed(QLatin1String(table))->columns) {
        if (QLatin1String(column.name) == QLatin1String(name)) {
            return column;
        }
    }
    throw std::logic_error("no such column");
}

TEST(TransferFields, OnlyBlanksAreTrimmedAndLineBreaksTravelAsTheirMark) {
    struct Case {
        QString stored;
        QString written;
        QString readBack;
    };
    // The way back is not always exact: a lone \r or \n is written as the same mark as \r\n, so
    // all three return as \r\n. Tabs and no-break spaces at the ends are kept.
    const Case cases[] = {
        {"  \tX\t  ", "\tX\t", "\tX\t"},
        {"Linha\r\n", "Linhað", "Linha\r\n"},
        {"\r\nX", "ðX", "\r\nX"},
        {"a\r\nb\rc\nd", "aðbðcðd", "a\r\nb\r\nc\r\nd"},
        {QString::fromUtf8("\u00A0nbsp\u00A0"), QString::fromUtf8("\u00A0nbsp\u00A0"),
         QString::fromUtf8("\u00A0nbsp\u00A0")},
    };
    const TransferColumn& history = columnOf("DSER", "dserHis");
    for (const Case& c : cases) {
        EXPECT_EQ(renderText(c.stored), c.written) << c.stored.toStdString();
        // The added blanks must be taken off again and the field must end at the separator,
        // leaving "rest" out.
        QString line = QStringLiteral("  ") + c.written + QStringLiteral("  ¤rest");
        QString field;
        PQUEBRASTR(line, field);
        const FieldConversion converted = convertField(history, field);
        EXPECT_EQ(converted.value.text, c.readBack) << c.stored.toStdString();
        EXPECT_TRUE(converted.problem.isEmpty());
    }
}

TEST(TransferFields, TextsTheFileCannotGiveBackAreNamed) {
    const QString sixty(60, QLatin1Char('a'));
    struct Case {
        QString text;
        int width;
        const char* reasonHolds;  // nullptr: the file carries it
    };
    // The width applies to the text as it would come back. 59 letters and \n are 60 characters
    // stored but 61 once \n returns as \r\n, while 58 letters and \r come to exactly 60. Blanks at
    // the end do not count, since they are not written. Characters outside the Windows code page
    // are named by code point, the emoji as one although it takes two UTF-16 units.
    const Case cases[] = {
        {"a¤b", 60, "¤"},
        {"Aðalsteinn", 60, "ð"},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), 60, "nulo"},
        {QString::fromUtf8("Ω"), 60, "U+03A9"},
        {QString::fromUtf8("Łódź"), 60, "U+0141"},
        {QString::fromUtf8("ok 😀"), 60, "U+1F600"},
        {sixty.left(59) + QLatin1Char('\n'), 60, "61"},
        {sixty.left(58) + QLatin1Char('\r'), 60, nullptr},
        {sixty.left(58) + QStringLiteral("\r\n"), 60, nullptr},
        {sixty + QStringLiteral("   "), 60, nullptr},
        {QString::fromUtf8("€ ç ã õ é \t ÿ"), 60, nullptr},
    };
    for (const Case& c : cases) {
        const QString reason = untransferableText(c.text, c.width);
        if (c.reasonHolds == nullptr) {
            EXPECT_TRUE(reason.isEmpty()) << c.text.toStdString() << ": " << reason.toStdString();
        } else {
            EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reasonHolds)))
                << c.text.toStdString() << ": " << reason.toStdString();
        }
    }
}

TEST(TransferFields, LeadingNumbersReadHexadecimalAndOctal) {
    struct Case {
        const char* text;
        double value;
    };
    // Four hex digits are read as a signed 16-bit number, so &HFFFF is -1, while &H10000 needs
    // more bits and stays 65536. Blanks are skipped, even between digits; any other character that
    // does not fit ends the number, and without digits the result is 0.
    const Case cases[] = {
        {"&H1F", 31},   {"&h1f", 31},      {" & H 1 F", 31},   {"&O17", 15}, {"&o17x", 15},
        {"&HFFFF", -1}, {"&H7FFF", 32767}, {"&H10000", 65536}, {"&H", 0},    {"&Q1", 0},
        {"12abc", 12},  {"1,5", 1},        {"1 234", 1234},    {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(leadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
    }
    // Nine digits starting with 1 need 33 bits. Overflow gives no value at all, which differs from
    // the 0 of a text without a number.
    EXPECT_FALSE(leadingNumber(u"&H1FFFFFFFF").has_value()) << "more than 32 bits overflows";
    EXPECT_EQ(convertField(columnOf("DSER", "dserEst"), "&H10").value.integer, 16);
}

TEST(TransferFields, InvalidDatesBecomeTheEmptyDateWithAWarning) {
    struct Case {
        const char* table;
        const char* column;
        const char* text;
        bool warned;
    };
    // 2023 is not a leap year, so 29/02 does not exist. An empty text is a proper empty date and
    // gives no warning.
    const Case cases[] = {
        {"FMSG", "fmpar15", "32/13/2024", true},
        {"FMSG", "fmpar15", "29/02/2023", true},
        {"DSER", "dserdtalt", "29/02/2023 10:00:00", true},
        {"DSER", "dserdtalt", "01/01/5D99 10:00:00", true},
        {"DSER", "dserdtalt", "5D99/01/2020 10:00:00", true},
        {"DSER", "dserdtalt", "", false},
    };
    for (const Case& c : cases) {
        const FieldConversion converted = convertField(columnOf(c.table, c.column), c.text);
        EXPECT_EQ(converted.value.date, EmptyDate) << c.text;
        EXPECT_EQ(!converted.warning.isEmpty(), c.warned) << c.text;
        // A bad date is no reason to refuse the file: it is told as a warning and the import can
        // go on.
        EXPECT_TRUE(converted.problem.isEmpty()) << c.text;
    }
}

TEST(TransferFields, DatesUseSlashesAndColonsWhateverTheRegionalSettings) {
    PlatformSettings settings = platformSettings();
    settings.regional.dateSeparator = QLatin1Char('-');
    settings.regional.timeSeparator = QLatin1Char('.');
    // In force for the rest of the test, so the conversions below run with separators that must
    // not show up in the file.
    ScopedPlatformSettings regional(settings);
    const double christmas = GxMakeDateTime(2009, 12, 25, 14, 30, 0);
    EXPECT_EQ(renderDateTime(christmas), "25/12/2009 14:30:00");
    // The short form drops the time and leaves two digits of the year, so it cannot give the
    // century back.
    EXPECT_EQ(renderDate(christmas), "25/12/09");
    const double old = GxMakeDateTime(1850, 6, 1, 10, 0, 0);
    EXPECT_EQ(renderDateTime(old), "01/06/1850 10:00:00");
    // With four digits the year 1850 survives the way out and back to the very same value.
    EXPECT_EQ(convertField(columnOf("DSER", "dserdtalt"), "01/06/1850 10:00:00").value.date, old);
    EXPECT_EQ(renderDateTime(EmptyDate), "");
}

}  // namespace
}  // namespace nuvrel
