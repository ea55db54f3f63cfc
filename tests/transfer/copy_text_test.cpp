/*
 * Checks the text format of PostgreSQL's COPY in both directions: rows written by CopyTextLines,
 * and lines read back by CopyTextRow. The first test sends values through both, the second reads
 * escapes the writer need not produce itself, and the third fixes the exact bytes written.
 */
#include "transfer/copy_text.h"

#include <gtest/gtest.h>

#include <array>

#include "runtime/currency.h"
#include "runtime/date_serial.h"
#include "support/qt_printers.h"

namespace nuvrel {
namespace {

constexpr std::array kColumns{
    TransferColumn{"n", FieldKind::Long},
    TransferColumn{"d", FieldKind::Decimal},
    TransferColumn{"t", FieldKind::Text, 60},
};

FieldValue textValue(const QString& text) {
    FieldValue value;
    value.text = text;
    return value;
}

// Texts as an operator's file may hold them; each must come back byte for byte.
const QString kHostileTexts[] = {
    QStringLiteral("a\tb"),          QStringLiteral("C:\\txt\\UTILNUVREL.TXT"),
    QStringLiteral("\\N"),           QStringLiteral("linha 1\r\nlinha 2\nlinha 3\r"),
    QStringLiteral("¤ preço € ção"), QStringLiteral("\\."),
    QStringLiteral("\\101\\x41"),    QString(),
};

TEST(CopyText, HostileTextsComeBackAsTheyWent) {
    for (const QString& text : kHostileTexts) {
        FieldValue number;
        number.integer = -42;
        FieldValue decimal;
        decimal.decimal = Currency::fromScaled(-12345);
        const std::array values{number, decimal, textValue(text)};
        CopyTextLines lines;
        // The leading 7 becomes a field of its own before the three columns, which makes four
        // fields and three tabs. Scaled amounts count ten-thousandths, so -12345 reads "-1.2345".
        lines.write(7, kColumns, values);
        const QByteArrayView line(lines.data(), lines.size());
        // A raw line break or tab in a text would be taken for the end of a row or field, so both
        // must leave here escaped.
        EXPECT_EQ(line.count('\n'), 1) << "one line per row: " << text.toStdString();
        EXPECT_EQ(line.count('\t'), 3) << "tabs only between the fields: " << text.toStdString();

        CopyTextRow row;
        row.read(line, 4);
        EXPECT_EQ(row.field(0), "7");
        EXPECT_EQ(row.field(1), "-42");
        EXPECT_EQ(row.field(2), "-1.2345");
        // The null QString in the list also has to come back as an empty text, not as NULL.
        EXPECT_FALSE(row.isNull(3));
        EXPECT_EQ(QString::fromUtf8(row.field(3)), text);
    }
}

TEST(CopyText, ReadsTheServersNullsAndEscapes) {
    CopyTextRow row;
    // Octal 101 and hexadecimal 41 are both 65, the letter A, and octal 7 is the bell character. A
    // backslash before a letter without a meaning, as in "\q", is simply dropped.
    row.read("\\N\t\\\\N\t\\101\\x41\\7\t\\b\\f\\v\\q\t\n", 5);
    EXPECT_TRUE(row.isNull(0));
    EXPECT_EQ(row.field(1), "\\N") << "an escaped backslash before N is a text, not NULL";
    EXPECT_EQ(row.field(2), "AA\a");
    EXPECT_EQ(row.field(3), "\b\f\vq");
    EXPECT_FALSE(row.isNull(4)) << "an empty field is an empty text";
    EXPECT_EQ(row.field(4), "");

    // The same row object is read again with a shorter line, so fields left from the earlier read
    // must not show through.
    row.read("1\t2", 4);
    EXPECT_EQ(row.field(1), "2");
    EXPECT_TRUE(row.isNull(2)) << "fields the line does not have read as NULL";
}

TEST(CopyText, WritesDecimalsExactlyAndDatesAsTheDriversSendThem) {
    const std::array columns{
        TransferColumn{"d", FieldKind::Decimal}, TransferColumn{"e", FieldKind::Decimal},
        TransferColumn{"w", FieldKind::DateTime}, TransferColumn{"x", FieldKind::Date}};
    FieldValue large;
    // Nineteen digits are more than a double holds exactly, so a detour through floating point
    // would change the last ones.
    large.decimal = Currency::fromScaled(1234567890123456789);
    FieldValue small;
    // An amount below one needs its leading zeros: -5 ten-thousandths are "-0.0005".
    small.decimal = Currency::fromScaled(-5);
    FieldValue empty;
    empty.date = EmptyDate;
    const std::array values{large, small, empty, empty};
    CopyTextLines lines;
    lines.write(1, columns, values);
    EXPECT_EQ(QByteArray(lines.data(), lines.size()).toStdString(),
              "1\t123456789012345.6789\t-0.0005\t0001-01-01 00:00:00\t0001-01-01\n");
}

}  // namespace
}  // namespace nuvrel
