/*
 * Numbers become text and text becomes numbers here, under regional settings that the tests change
 * for a limited scope. GxStr is checked twice, against a table of examples and against a slow
 * reference built on the C library. The other tests fix the rounding, the cutting and the handling
 * of decimal and group characters, including which functions follow the region and which ignore
 * it.
 */
#include "runtime/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/platform_settings.h"
#include "platform/runtime_error.h"
#include "runtime/currency.h"
#include "support/qt_printers.h"

namespace nuvrel {
namespace {

// Installs the given regional decimal separator for one test.
class RegionalSeparator {
public:
    explicit RegionalSeparator(QChar separator) : scope_(settingsWith(separator)) {}

private:
    // Copies the settings in force and changes one field, so the rest stays as it was. It's static
    // because it runs while scope_ is still being built.
    static PlatformSettings settingsWith(QChar separator) {
        PlatformSettings settings = platformSettings();
        settings.regional.decimalSeparator = separator;
        return settings;
    }
    ScopedPlatformSettings scope_;
};

struct StrCase {
    QVariant value;
    int length;
    int decimals;
    const char* expected;
};

class GxStrExamples : public ::testing::TestWithParam<StrCase> {};

// The expected texts always use a point, so the region must not show through.
TEST_P(GxStrExamples, GiveTheSameTextWithEitherRegionalSeparator) {
    const StrCase& c = GetParam();
    for (const QChar separator : {QLatin1Char(','), QLatin1Char('.')}) {
        RegionalSeparator regional(separator);
        EXPECT_EQ(GxStr(c.value, c.length, c.decimals), QString::fromLatin1(c.expected))
            << "regional separator " << separator.toLatin1();
    }
}

// When the text is too long, decimals go first: 123.456 with two decimals needs six characters, so
// length 5 leaves 123.5. If the whole part doesn't fit either, its leading digits remain, rounded:
// 123456 in four gives 1235. A value that rounds to zero loses its sign, and the text ABC comes
// back without padding.
INSTANTIATE_TEST_SUITE_P(
    Cases, GxStrExamples,
    ::testing::Values(StrCase{5, 10, 0, "         5"}, StrCase{1234.5, 14, 2, "       1234.50"},
                      StrCase{-1234.5, 14, 2, "      -1234.50"}, StrCase{123.456, 5, 2, "123.5"},
                      StrCase{3.14159, 4, 2, "3.14"}, StrCase{5, 3, 2, "5.0"},
                      StrCase{123456, 4, 0, "1235"}, StrCase{0, 5, 2, " 0.00"},
                      StrCase{-0.004, 8, 2, "    0.00"}, StrCase{2.345, 10, 2, "      2.35"},
                      StrCase{1.005, 6, 2, "  1.01"}, StrCase{-2.5, 4, 0, "  -2"},
                      StrCase{QVariant::fromValue(Currency::fromScaled(123456789)), 15, 2,
                              "       12345.68"},
                      StrCase{qint16(-7), 4, 0, "  -7"},
                      StrCase{QStringLiteral("ABC"), 5, 2, "ABC"}));

// GxStr step by step with the C library's own conversions, to hold the fast path to the rule.
QString referenceGxStr(double v, int length, int decimals) {
    char buffer[128];
    const auto textLength = [&](double x) {
        return std::snprintf(buffer, sizeof buffer, "%.15g", x);
    };
    // For 123.456, a is 7 and b is 3, which leaves three fraction digits once the point is taken
    // off.
    const int a = textLength(v);
    const int b = textLength(std::floor(v));
    const int fractionDigits = a > b ? a - b - 1 : 0;
    int c = decimals;
    if (length < a + decimals - fractionDigits) {
        // A decimal needs room for the point and one digit, hence b + 2. Length 5 with b at 3
        // gives one decimal. Below b the count turns negative: 123456 in four gives -2, so
        // rounding is to hundreds.
        c = length >= b + 2 ? length - b - 1 : (length < b ? length - b : 0);
    }
    // Printing 15 significant digits removes binary error before the floor: 1.005 * 100 + 0.5 is
    // slightly below 101 and would otherwise be cut to 100.
    std::snprintf(buffer, sizeof buffer, "%.14e", v * std::pow(10.0, c) + 0.5);
    const double whole = std::floor(std::strtod(buffer, nullptr));
    const double rounded = c >= 0 ? whole / std::pow(10.0, c) : whole * std::pow(10.0, -c);
    std::snprintf(buffer, sizeof buffer, "%.*f", std::max(c, 0), rounded);
    const QString text = QString::fromLatin1(buffer);
    // Cutting on the left side keeps the leading digits, so 123500 in four characters reads 1235.
    return text.size() >= length ? text.left(length) : QString(length - text.size(), ' ') + text;
}

TEST(GxStr, AgreesWithTheRuleOnManyValues) {
    // A fixed seed, so a failing value turns up again on the next run.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> lengths(1, 16);
    std::uniform_int_distribution<int> decimalCounts(0, 4);
    std::uniform_real_distribution<double> exponent(-6, 9);
    std::uniform_int_distribution<int> kind(0, 3);
    for (int i = 0; i < 200000; ++i) {
        double v = std::pow(10.0, exponent(random)) * (random() % 2 ? -1 : 1);
        switch (kind(random)) {
            case 0:
                v = std::round(v);
                break;
            case 1:
                v = std::round(v * 100) / 100;
                break;
            case 2:
                v = std::round(v * 1000) / 1000 + 0.0005;  // halves at three decimals
                break;
            default:
                break;
        }
        // Rounding a small negative value gives -0.0, and adding 0.0 makes that +0.0.
        v += 0.0;  // no negative zero: the C library writes it with a sign
        const int length = lengths(random);
        const int decimals = decimalCounts(random);
        // Fatal, so the loop stops at the first mismatch.
        ASSERT_EQ(GxStr(v, length, decimals), referenceGxStr(v, length, decimals))
            << "GxStr(" << v << ", " << length << ", " << decimals << ")";
    }
}

TEST(GxStr, RaisesForNullValuesAndLengthsBelowOne) {
    EXPECT_THROW(GxStr(QVariant(), 5, 0), RuntimeError);
    EXPECT_THROW(GxStr(5, 0, 0), RuntimeError);
}

TEST(GxStrLocal, UsesTheRegionalSeparator) {
    RegionalSeparator regional(QLatin1Char(','));
    EXPECT_EQ(GxStrLocal(1234.5, 9, 2), "  1234,50");
}

TEST(GxNumPicture, BuildsTheFormatPicture) {
    EXPECT_EQ(GxNumPicture(5, 0), "####0");
    // The first argument counts only the digits before the point; the decimals come on top, so
    // this picture has eight characters.
    EXPECT_EQ(GxNumPicture(5, 2), "####0.00");
    EXPECT_EQ(GxNumPicture(1, 0), "0");
}

// Halves go towards the larger number, not away from zero: -2.5 gives -2. Negative places round to
// tens or hundreds, so 1250 at -2 is 1300.
TEST(GxRound, RoundsHalvesUpAfterAbsorbingBinaryError) {
    EXPECT_DOUBLE_EQ(GxRound(2.345, 2), 2.35);
    EXPECT_DOUBLE_EQ(GxRound(-2.345, 2), -2.34);
    EXPECT_DOUBLE_EQ(GxRound(2.5, 0), 3);
    EXPECT_DOUBLE_EQ(GxRound(-2.5, 0), -2);
    EXPECT_DOUBLE_EQ(GxRound(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(GxRound(1234, -2), 1200);
    EXPECT_DOUBLE_EQ(GxRound(1250, -2), 1300);
    EXPECT_DOUBLE_EQ(GxRound(QStringLiteral("2,5"), 0), 3) << "numeric text by regional rules";
}

TEST(GxTrunc, CutsWithoutRounding) {
    EXPECT_DOUBLE_EQ(GxTrunc(1.99999, 2), 1.99);
    EXPECT_DOUBLE_EQ(GxTrunc(-1.99999, 2), -1.99);
    EXPECT_DOUBLE_EQ(GxTrunc(7.9, 0), 7);
    EXPECT_DOUBLE_EQ(GxTrunc(123456.789, 1), 123456.7);
    // The number of places is cut as well: 2.7 counts as 2, where 3 would have left 1.999.
    EXPECT_DOUBLE_EQ(GxTruncInt(1.999, 2.7), 1.99);
}

TEST(DecimalSeparators, FollowTheRegionalSetting) {
    {
        RegionalSeparator regional(QLatin1Char(','));
        EXPECT_EQ(GxSysDecSep(), ",");
        QString text = "12,5";
        // "W" stands for the regional separator, here the comma.
        EXPECT_EQ(GxConvDecSep("W", ".", text), "12.5");
        EXPECT_EQ(text, "12.5") << "rewritten in place";
    }
    {
        RegionalSeparator regional(QLatin1Char('.'));
        EXPECT_EQ(GxSysDecSep(), ".");
        QString text = "12.5";
        EXPECT_EQ(GxConvDecSep("W", ".", text), "12.5");
    }
}

TEST(DecimalSeparators, GroupCharactersAreNeverTakenForTheSeparator) {
    QString text = "1.234,56";
    // The two characters trade places. Replacing only the comma would give 1.234.56, where group
    // and decimal marks look alike.
    EXPECT_EQ(GxConvDecSep(",", ".", text), "1,234.56");
    QString back = "1,234.56";
    EXPECT_EQ(GxConvDecSep(".", ",", back), "1.234,56");
    // Neither separator is a point: the group characters are equal, and it still ends.
    QString odd = "1.234;5";
    EXPECT_EQ(GxConvDecSep(";", "|", odd), "1.234|5");
}

// The picture is written with a point for decimals and commas for groups, but the result has them
// the other way round.
TEST(GxFormatNum, WritesADecimalCommaWhateverTheRegion) {
    for (const QChar separator : {QLatin1Char(','), QLatin1Char('.')}) {
        RegionalSeparator regional(separator);
        EXPECT_EQ(GxFormatNum(1234567.891, "#,##0.00"), "1.234.567,89");
        EXPECT_EQ(GxFormatNum(-0.5, "0.00"), "-0,50");
        EXPECT_EQ(GxFormatNum(2.345, "0.00"), "2,35");
        EXPECT_EQ(GxFormatNum(42, "#,##0"), "42");
        // The result is as long as the picture: seven characters, so 3,50 gets three blanks in
        // front.
        EXPECT_EQ(GxFormatNumPadded(3.5, "###0.00"), "   3,50");
        EXPECT_EQ(GxFormatNumPadded(123456.5, "#0.00"), "56,50") << "the rightmost characters";
    }
}

TEST(TextToNumber, ReadsTheLeadingNumber) {
    QString text = "1234,5 kg";
    EXPECT_DOUBLE_EQ(GxTextToNum(text, ","), 1234.5);
    EXPECT_EQ(text, "1234.5 kg");
    QString grouped = "1.234,5";
    // The swap turns the text into 1,234.5, and the comma ends the number after the 1.
    EXPECT_DOUBLE_EQ(GxTextToNum(grouped, ","), 1) << "reading stops at the group character";
    QString blanks = " 1 2 3";
    // Blanks between digits are skipped, not taken as the end.
    EXPECT_DOUBLE_EQ(GxTextToNum(blanks, "."), 123);
    QString none = "abc";
    EXPECT_DOUBLE_EQ(GxTextToNum(none, "."), 0);
    QString exponent = "-1.5e3x";
    EXPECT_DOUBLE_EQ(GxTextToNum(exponent, "."), -1500);
    QString huge = "1e999";
    EXPECT_DOUBLE_EQ(GxTextToNum(huge, "."), 0) << "overflow answers 0";
}

// 2147483647 and 32767 are the largest values of the two ranges; one more answers 0 rather than
// wrapping or raising. Text after the number is ignored, and an empty text is 0.
TEST(TextToNumber, IntegersRoundHalvesToEvenAndAnswerZeroOnOverflow) {
    EXPECT_EQ(GxValLong("2.5"), 2);
    EXPECT_EQ(GxValLong("3.5"), 4);
    EXPECT_EQ(GxValLong("-12abc"), -12);
    EXPECT_EQ(GxValLong("2147483648"), 0);
    EXPECT_EQ(GxValInt("32767"), 32767);
    EXPECT_EQ(GxValInt("32768"), 0);
    EXPECT_EQ(GxValInt(""), 0);
}

}  // namespace
}  // namespace nuvrel
