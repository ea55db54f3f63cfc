/*
 * Compares the direct rendering, which appends bytes straight from a driver's values, with the
 * general path through field values, rendered text and the ANSI conversion. The direct functions
 * may decline a value by returning false, and must then leave the buffer as it was so that the
 * general path can take over. For numbers and dates the tests also count the accepted values,
 * because a direct path that declined everything would otherwise pass.
 */
#include "transfer/direct_rendering.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/ansi_text.h"
#include "runtime/date_building.h"
#include "transfer/transfer_fields.h"

namespace nuvrel {
namespace {

// What the general path writes for a value that the direct path covers.
QByteArray generalBytes(const QString& text) {
    return toAnsi(text);
}

// The database's text of a timestamp, as the general path reads it.
QString timestampText(const TimestampParts& t) {
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                             t.minute, t.second);
}

TEST(DirectRendering, NumbersGiveTheGeneralPathsBytes) {
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int> digits(0, 14);
    std::uniform_int_distribution<int> decimals(0, 4);
    std::uniform_int_distribution<int> lengths(3, 16);
    int covered = 0;
    for (int i = 0; i < 200000; ++i) {
        // Drawing the number of digits first spreads the values over all magnitudes; a plain draw
        // would give almost only large ones. With 2 digits the limit is 100, and the remainder of
        // a division by 201, less 100, lies between -100 and 100.
        const qint64 limit = static_cast<qint64>(std::pow(10.0, digits(random)));
        const qint64 scaled = static_cast<qint64>(random() % (2 * limit + 1)) - limit;
        // Values as a driver gives them: a double near a four-decimal number, or an integer.
        const double value = i % 3 == 0 ? static_cast<double>(scaled) : scaled / 10000.0;
        // Lengths and decimals are drawn apart from the value, so many numbers do not fit their
        // field, and both outcomes occur.
        const int length = lengths(random);
        const int places = decimals(random);
        QByteArray direct;
        if (appendDecimalBytes(direct, value, length, places)) {
            ++covered;
            ASSERT_EQ(direct,
                      generalBytes(renderNumber(Currency::fromDouble(value), length, places)))
                << value << " " << length << "," << places;
        } else {
            ASSERT_TRUE(direct.isEmpty());
        }
        // Within the 32-bit range integers may not be declined, unlike the decimals above.
        if (std::abs(scaled) <= 2147483647) {
            QByteArray integer;
            ASSERT_TRUE(appendIntegerBytes(integer, scaled));
            ASSERT_EQ(integer, generalBytes(renderInteger(scaled))) << scaled;
        }
    }
    // Most values of a field's width take the direct path.
    EXPECT_GT(covered, 80000);
}

TEST(DirectRendering, DatesGiveTheGeneralPathsBytes) {
    std::mt19937 random(20261213);
    // Each range reaches just past the valid values, such as month 0 and 13, day 32, hour 24 or
    // second 60, so impossible timestamps are tried too.
    std::uniform_int_distribution<int> years(0, 10000);
    std::uniform_int_distribution<int> months(0, 13);
    std::uniform_int_distribution<int> days(0, 32);
    std::uniform_int_distribution<int> hours(0, 24);
    std::uniform_int_distribution<int> sixty(0, 60);
    // Fixed cases that random draws would rarely hit: the first day of year 1 with and without a
    // time, the last second of year 9999, and 29 February in 1900, which was no leap year, and in
    // 2000, which was.
    std::vector<TimestampParts> values{{1, 1, 1, 0, 0, 0},        {1, 1, 1, 13, 5, 9},
                                       {100, 1, 1, 0, 0, 0},      {100, 1, 2, 0, 0, 0},
                                       {1899, 12, 30, 0, 0, 0},   {1900, 2, 29, 0, 0, 0},
                                       {2000, 2, 29, 23, 59, 59}, {9999, 12, 31, 23, 59, 59}};
    for (int i = 0; i < 100000; ++i) {
        values.push_back({years(random), months(random), days(random), hours(random), sixty(random),
                          sixty(random)});
    }
    int covered = 0;
    for (const TimestampParts& value : values) {
        const QString text = timestampText(value);
        // Every timestamp is tried as both kinds, so the 100008 values make 200016 attempts.
        for (const FieldKind kind : {FieldKind::DateTime, FieldKind::Date}) {
            QByteArray direct;
            if (!appendTimestampBytes(direct, value, kind)) {
                ASSERT_TRUE(direct.isEmpty());
                continue;
            }
            ++covered;
            // The general path starts from the database's text, and each kind has its own parser
            // and renderer.
            const QString general = kind == FieldKind::Date
                                        ? renderDate(GxDbTextToDate(text))
                                        : renderDateTime(GxDbTextToDateTime(text));
            ASSERT_EQ(direct, generalBytes(general)) << text.toStdString();
        }
    }
    EXPECT_GT(covered, 50000);
}

TEST(DirectRendering, TextsGiveTheGeneralPathsBytesOrAreLeftToIt) {
    struct Case {
        QString stored;
        bool direct;
    };
    // The direct path must decline line breaks, "¤", "ð", a zero character and letters outside the
    // code page. Quotes, dashes and the euro sign lie inside it and are accepted, as is an empty
    // text.
    const Case cases[] = {
        {QStringLiteral("  Parâmetro número 7  "), true},
        {QStringLiteral("R$ € “aspas” – œ"), true},
        {QStringLiteral("\tTab"), true},
        {QString(), true},
        {QStringLiteral("linha\r\nquebrada"), false},
        {QStringLiteral("só\n"), false},
        {QStringLiteral("preço ¤ 3"), false},
        {QStringLiteral("ð"), false},
        {QStringLiteral("α"), false},
        {QStringLiteral("emoji 😀"), false},
        {QStringLiteral("nul") + QChar(0) + QStringLiteral("x"), false},
    };
    for (const Case& c : cases) {
        // The buffer starts with content, which shows that an accepted text is added behind it and
        // a declined one leaves it unchanged.
        QByteArray direct("DSER");
        EXPECT_EQ(appendTextBytes(direct, c.stored), c.direct) << c.stored.toStdString();
        EXPECT_EQ(direct, c.direct ? "DSER" + generalBytes(renderText(c.stored)) : "DSER")
            << c.stored.toStdString();
    }
}

}  // namespace
}  // namespace nuvrel
