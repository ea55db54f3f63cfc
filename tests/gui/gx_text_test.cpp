/*
 * Measures, splits and prints texts on a surface that records what is drawn on it. The functions
 * under test get the name of the destination, not the surface, and their output is then found in
 * surface_.texts. Expected widths and heights come from the same surface, so the tests don't
 * depend on the size of a font.
 */
#include "report/gx_text.h"

#include <gtest/gtest.h>

#include "gui/recording_surface.h"

namespace nuvrel {
namespace {

const QString kDestination = QStringLiteral("TEXTS");

class GxTextTest : public ::testing::Test {
protected:
    double widthOf(const QString& text) const { return surface_.textWidth(text); }

    RecordingSurface surface_{kDestination};
};

// The margin is strict: with exactly 15 twips to spare the text doesn't fit, with 15.5 it does.
// The third argument is how many leading characters are measured, so 4 needs just the width of
// "Parâ".
TEST_F(GxTextTest, TextFitsOnlyWhenMoreThanFifteenTwipsNarrower) {
    const QString text = QStringLiteral("Parâmetro");
    const double width = widthOf(text);
    EXPECT_FALSE(GxTextFits(kDestination, text, text.size(), width + 15.0));
    EXPECT_TRUE(GxTextFits(kDestination, text, text.size(), width + 15.5));
    EXPECT_TRUE(GxTextFits(kDestination, text, 4, widthOf(QStringLiteral("Parâ")) + 16.0));
}

struct SplitCase {
    const char* name;
    QString text;
    QString widthOf;  // the width is this text's plus 16 twips; empty: 10 twips
    QString line;
    QString rest;
};

// A break at a blank drops that blank, and a line break ends the line even where more would fit.
// Without a blank the word is cut at the last character that fits.
TEST_F(GxTextTest, SplitTextLineBreaksAtTheRightPlace) {
    const std::vector<SplitCase> cases = {
        {"at the last blank that fits", "alpha beta gamma", "alpha beta g", "alpha beta", "gamma"},
        {"without a blank", "abcdefghij", "abcde", "abcde", "fghij"},
        {"nothing fits", "abc def", "", "", ""},
        {"across a CR LF", "first line\r\n  second line", "first line and more", "first line",
         "second line"},
        {"a fitting text whole", "short", "short text", "short", ""},
        {"the blank dropped, the rest trimmed", "alpha  beta", "alpha", "alpha", "beta"},
    };
    for (const SplitCase& split : cases) {
        // 16 twips is just over the margin of 15 a fitting text needs. 10 twips is below it, so
        // not even one character fits, and both results come back empty.
        const double width = split.widthOf.isEmpty() ? 10.0 : widthOf(split.widthOf) + 16.0;
        // Old contents show that both results are overwritten, also when they end up empty.
        QString line = QStringLiteral("old");
        QString rest = QStringLiteral("old");
        GxSplitTextLine(kDestination, split.text, width, line, rest);
        EXPECT_EQ(line, split.line) << split.name;
        EXPECT_EQ(rest, split.rest) << split.name;
    }
}

TEST_F(GxTextTest, PrintTextAtAlignsWithinTheWidthAndShiftsByTheOffsets) {
    const QString text = QStringLiteral("Total");
    const double width = widthOf(text);
    GxPrintTextAt(kDestination, 1000, 50, text, kAlignLeft, 200, 300, 2000, 0);
    GxPrintTextAt(kDestination, 1000, 50, text, kAlignRight, 200, 300, 2000, 0);
    GxPrintTextAt(kDestination, 1000, 50, text, kAlignCentre, 200, 300, 2000, 0);
    ASSERT_EQ(surface_.texts.size(), 3U);
    // The left edge is the offset 50 plus the position 200. Right alignment ends the text at 50 +
    // 200 + 2000 = 2250, centring puts its middle at 1250, and the top is 1000 + 300 in all three.
    EXPECT_DOUBLE_EQ(surface_.texts[0].box.left(), 250);
    EXPECT_DOUBLE_EQ(surface_.texts[1].box.left(), 50 + 200 + 2000 - width);
    EXPECT_DOUBLE_EQ(surface_.texts[2].box.left(), 50 + 200 + 1000 - width / 2);
    for (const auto& printed : surface_.texts) {
        EXPECT_DOUBLE_EQ(printed.box.top(), 1300);
        EXPECT_EQ(printed.text, text);
    }
}

// The lines start at 500 and 500 plus one line height. A third would start at 500 plus two, which
// is already the lower edge of the box. The blanks before the first line are not printed.
TEST_F(GxTextTest, PrintTextBoxPrintsLinesWhileTheyStartInsideTheBox) {
    const double lineHeight = surface_.textHeight();
    const QString text = QStringLiteral("  um dois\r\ntrês quatro\r\ncinco seis  ");
    GxPrintTextBox(kDestination, 0, 0, text, kAlignLeft, 100, 500,
                   widthOf(QStringLiteral("três quatro")) + 16, lineHeight * 2);
    ASSERT_EQ(surface_.texts.size(), 2U) << "the third line would start below the box";
    EXPECT_EQ(surface_.texts[0].text, QStringLiteral("um dois"));
    EXPECT_EQ(surface_.texts[1].text, QStringLiteral("três quatro"));
    EXPECT_DOUBLE_EQ(surface_.texts[1].box.top(), 500 + lineHeight);
}

}  // namespace
}  // namespace nuvrel
