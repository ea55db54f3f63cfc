/*
 * Checks text helpers for padding, searching, replacing, message formatting and line wrapping by
 * comparing whole results for literal inputs. Positions and line numbers count from 1, and 0 or an
 * empty string means nothing was found. The table for GxSplitLine fixes where one line ends and
 * what is left over; the tests of GxLineCount and GxLine then look at such breaks over a whole
 * text. No test leaves anything behind for another.
 */
#include "runtime/string_functions.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace nuvrel {
namespace {

TEST(Padding, PadsWithTheFirstFillCharacterOrCutsToLength) {
    // A text that is too long loses the end where the padding would go: padding left keeps the
    // last 3 characters, padding right the first 3.
    EXPECT_EQ(GxPadLeft("12345", 3), "345");
    EXPECT_EQ(GxPadRight("12345", 3), "123");
    EXPECT_EQ(GxPadLeft("7", 4), "   7");
    // Only the "0" of "0x" is used, and the empty fill in the next case falls back to a blank.
    EXPECT_EQ(GxPadRight("7", 4, "0x"), "7000");
    EXPECT_EQ(GxPadLeft("7", 3, ""), "  7");
    EXPECT_EQ(GxPadRight("abc", 0), "");
}

TEST(Searching, CountsPositionsFromOneAndAnswersZeroWhenAbsent) {
    EXPECT_EQ(GxStrSearch("abcabc", "bc"), 2);
    // The start limits where a match may begin, but the answer still counts from the front of the
    // whole text: from 3 the next "bc" is at 5, not at 3. A start of 0 searches from the
    // beginning.
    EXPECT_EQ(GxStrSearch("abcabc", "bc", 3), 5);
    EXPECT_EQ(GxStrSearch("abcabc", "bc", 0), 2);
    EXPECT_EQ(GxStrSearch("abcabc", "x"), 0);
    EXPECT_EQ(GxStrSearch("abc", "a", 9), 0);
    EXPECT_EQ(GxStrSearch("abc", "B"), 0) << "comparison is case-sensitive";
}

TEST(Searching, BackwardsFindsTheLastOccurrenceEndingAtTheStart) {
    EXPECT_EQ(GxStrSearchRev("abcabc", "bc"), 5);
    EXPECT_EQ(GxStrSearchRev("abcabc", "bc", 0), 5);
    // The start bounds the end of the match. The "bc" at 5 covers positions 5 and 6, so from 5
    // only the one at 2 qualifies, while from 6 the later one does.
    EXPECT_EQ(GxStrSearchRev("abcabc", "bc", 5), 2) << "the match at 5 ends after 5";
    EXPECT_EQ(GxStrSearchRev("abcabc", "bc", 6), 5);
    EXPECT_EQ(GxStrSearchRev("abcabc", "x"), 0);
    EXPECT_EQ(GxStrSearchRev("a\\b\\c", "\\"), 4);
}

TEST(Replacing, ReplacesEveryOccurrenceWithoutRescanningInsertedText) {
    EXPECT_EQ(GxStrReplace("a-b-c", "-", "--"), "a--b--c");
    // The first "aa" becomes "a" and the search goes on behind it, where a single "a" is left.
    // Scanning the inserted text again would shrink the result to "a".
    EXPECT_EQ(GxStrReplace("aaa", "aa", "a"), "aa");
    EXPECT_EQ(GxStrReplace("abc", "", "x"), "abc");
}

TEST(Replacing, OverwritesTheFirstCharacterOfEachOccurrence) {
    EXPECT_EQ(GxReplaceChars("dd/mm/yyyy", "y", " "), "dd/mm/    ");
    // The match at 2 turns "aab" into "abb", which now has a match at 1, and that gives "bbb".
    EXPECT_EQ(GxReplaceChars("aab", "ab", "b"), "bbb") << "an overwrite can make a new occurrence";
    // Overwriting with the searched character itself must still end.
    EXPECT_EQ(GxReplaceChars("yyy", "y", "y"), "yyy");
    EXPECT_EQ(GxReplaceChars("abc", "", "x"), "abc");
}

TEST(NewLine, IsCarriageReturnAndLineFeed) {
    EXPECT_EQ(GxNewLine(), "\r\n");
}

TEST(FormatMessage, ReplacesNumberedPlaceholdersInArgumentOrder) {
    EXPECT_EQ(GxFormatMsg("%1 and %1", {QStringLiteral("x")}).toString(), "x and x");
    EXPECT_EQ(GxFormatMsg("%2 %1", {1, QStringLiteral("b")}).toString(), "b 1");
    EXPECT_EQ(GxFormatMsg("no holders", {}).toString(), "no holders");
    // The first placeholder is also replaced inside the tenth: "%10" becomes "A0".
    QVariantList ten;
    // The ten arguments are "A" to "J", so "%1" stands for "A" and the "0" behind it survives.
    for (int i = 0; i < 10; ++i) {
        ten.append(QString(QChar('A' + i)));
    }
    EXPECT_EQ(GxFormatMsg("%10", ten).toString(), "A0");
}

struct SplitCase {
    const char* text;
    int width;
    const char* line;
    const char* rest;
};

class SplitLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLine, BreaksAtBlanksParagraphsOrHard) {
    const SplitCase& c = GetParam();
    QString line;
    QString rest;
    GxSplitLine(QString::fromLatin1(c.text), c.width, line, rest);
    EXPECT_EQ(line, QString::fromLatin1(c.line));
    EXPECT_EQ(rest, QString::fromLatin1(c.rest));
}

// In "hello big world" the first 10 characters end with the blank after "big", so the break falls
// there and the blank belongs to neither part. A paragraph end inside the width wins over a later
// blank, and one beyond it stays in the rest untouched. Width 0 gives two empty strings, so a loop
// over the rest ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLine,
    ::testing::Values(SplitCase{"short", 10, "short", ""},
                      SplitCase{"one\r\ntwo", 10, "one", "two"},
                      SplitCase{"hello big world", 10, "hello big", "world"},
                      SplitCase{"hello world", 5, "hello", "world"},  // blank right after width
                      SplitCase{"abcdefghij", 4, "abcd", "efghij"},   // hard cut
                      SplitCase{"aaa bbb ccc\r\nddd", 8, "aaa bbb", "ccc\r\nddd"},
                      SplitCase{"anything", 0, "", ""}));

TEST(WrapLines, CountsAndAnswersLines) {
    // The trailing blanks matter: they must not add a fourth line after "jumps".
    const QString text = "the quick brown fox jumps   ";
    EXPECT_EQ(GxLineCount(text, 10), 3);
    EXPECT_EQ(GxLine(text, 1, 10), "the quick");
    EXPECT_EQ(GxLine(text, 2, 10), "brown fox");
    EXPECT_EQ(GxLine(text, 3, 10), "jumps");
    EXPECT_EQ(GxLine(text, 9, 10), "jumps") << "past the end: the last line";
    EXPECT_EQ(GxLine(text, 0, 10), "");
    EXPECT_EQ(GxLineCount("", 10), 0);
    EXPECT_EQ(GxLineCount("    ", 10), 0);
    EXPECT_EQ(GxLineCount("a\r\n\r\nb", 10), 3) << "an empty paragraph is a line";
}

}  // namespace
}  // namespace nuvrel
