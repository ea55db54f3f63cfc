/*
 * Lays out table listings on A4 pages and checks where the pieces land. ListingLayout measures and
 * wraps through the canvas it is given and draws on it; PlacedPieces records the texts with page,
 * style and position instead of printing them. A listing is driven by beginTable(), a row() for
 * each record and endTable() with the count, and the layout starts new pages by itself. With a
 * fixed character width the expected positions can be worked out by hand.
 */
#include "report/listing_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace nuvrel {
namespace {

// The pieces a layout places, page by page.
class PlacedPieces final : public ListingCanvas {
public:
    struct Piece {
        int page;
        ListingStyle style;
        double left;
        double top;
        QString text;
    };

    // Kept so that the texts drawn from now on are recorded under this page.
    void startPage(int number) override { page = number; }
    void text(ListingStyle style, double left, double top, double /*width*/,
              const QString& text) override {
        pieces.push_back({page, style, left, top, text});
    }
    void rule(double /*left*/, double /*top*/, double /*right*/) override { ++rules; }
    // Every character 100 twips wide; lines break at the last blank that fits.
    double widthOf(ListingStyle /*style*/, const QString& text) override {
        return 100.0 * static_cast<double>(text.size());
    }
    QStringList linesOf(ListingStyle /*style*/, const QString& paragraph, double width) override {
        // With a width of 1000, 10 characters fit. In "alpha beta gamma" the search for a blank
        // starts at index 10, just behind them, and finds one there: the line is "alpha beta" and
        // the rest "gamma".
        const auto fitting = static_cast<qsizetype>(width / 100);
        QStringList lines;
        QString rest = paragraph;
        while (rest.size() > fitting) {
            qsizetype end = rest.lastIndexOf(' ', fitting);
            // With no blank, or just one at the very start, the text is cut after the last fitting
            // character. The width must hold at least one character, or the rest would never get
            // shorter.
            end = end > 0 ? end : fitting;
            lines.append(rest.left(end));
            rest = rest.mid(end).trimmed();
        }
        // The last line is added even when empty, so an empty paragraph still takes one line.
        lines.append(rest);
        return lines;
    }

    // Keeps the order of drawing, which the tests rely on: a row's keys come first, then its
    // description.
    std::vector<Piece> onPage(int number, ListingStyle style) const {
        std::vector<Piece> found;
        for (const Piece& piece : pieces) {
            if (piece.page == number && piece.style == style) {
                found.push_back(piece);
            }
        }
        return found;
    }

    int page = 0;
    int rules = 0;
    std::vector<Piece> pieces;
};

const QSizeF kA4(11906, 16838);

TEST(ListingLayoutTest, EveryPageHasTheDateItsNumberTheTitleAndTheHeadings) {
    PlacedPieces canvas;
    ListingLayout layout(canvas, kA4, "13/12/2026");
    // There is one width fewer than there are fields: the last field is the description and takes
    // what is left.
    layout.beginTable({"DSER", {"dserEst", "dserpar", "dsernome"}, {{6, true}, {15, false}}});
    for (int row = 0; row < 100; ++row) {
        layout.row(
            {"1", QStringLiteral("PAR%1").arg(row), QStringLiteral("Parâmetro %1").arg(row)});
    }
    layout.endTable(100);
    layout.beginTable({"GOBJ", {"gobjCod", "gobjobs"}, {{15, false}}});
    layout.row({"CLIENTES", "Cadastro de clientes"});
    layout.endTable(1);

    ASSERT_GE(layout.pages(), 3) << "100 rows need more than one page, and GOBJ starts its own";
    EXPECT_EQ(canvas.rules, layout.pages());
    for (int page = 1; page <= layout.pages(); ++page) {
        const auto pageLines = canvas.onPage(page, ListingStyle::PageLine);
        ASSERT_EQ(pageLines.size(), 2U) << page;
        EXPECT_EQ(pageLines[0].text, "13/12/2026");
        EXPECT_EQ(pageLines[1].text, QStringLiteral("Página %1").arg(page));
        const auto titles = canvas.onPage(page, ListingStyle::Title);
        ASSERT_EQ(titles.size(), 1U);
        // GOBJ has a single row and starts its own page, so it fills just the last one; the pages
        // before it belong to DSER.
        EXPECT_EQ(titles[0].text, page == layout.pages() ? "Tabela GOBJ" : "Tabela DSER");
        for (const auto& row : canvas.onPage(page, ListingStyle::Row)) {
            // The lower edge of a row must stay 1134 twips above the end of the page, at 16838 -
            // 1134 = 15704 or higher.
            EXPECT_LE(row.top + ListingLayout::kLineHeight, kA4.height() - 1134) << page;
        }
    }
    std::vector<QString> keys;
    for (const auto& piece : canvas.pieces) {
        // The comparison minds the case, so the descriptions, which begin with "Parâmetro", are
        // not counted as keys.
        if (piece.style == ListingStyle::Row && piece.text.startsWith("PAR")) {
            keys.push_back(piece.text);
        }
    }
    ASSERT_EQ(keys.size(), 100U) << "every row once";
    EXPECT_EQ(keys.back(), "PAR99");
    // The count given to endTable() is drawn last in the style of a heading, in the singular for
    // 1.
    const auto last = canvas.onPage(layout.pages(), ListingStyle::Heading);
    EXPECT_EQ(last.back().text, "1 linha");
}

TEST(ListingLayoutTest, TheDescriptionTakesTheRestOfTheLineAfterTheKeys) {
    PlacedPieces canvas;
    ListingLayout layout(canvas, kA4, "01/01/2027");
    layout.beginTable({"FMSG", {"fmDestcod", "fmcod", "fmdesc"}, {{6, true}, {11, true}}});
    layout.row({"3", "17", "Mensagem"});
    const auto row = canvas.onPage(1, ListingStyle::Row);
    ASSERT_EQ(row.size(), 3U);
    EXPECT_LT(row[0].left, row[1].left);
    EXPECT_LT(row[1].left, row[2].left);
    EXPECT_EQ(row[0].top, row[2].top);
    const auto headings = canvas.onPage(1, ListingStyle::Heading);
    // Exactly the three column headings: endTable() has not been called, so no line with the count
    // is among them.
    ASSERT_EQ(headings.size(), 3U);
    EXPECT_EQ(headings[2].left, row[2].left) << "under its heading";
    EXPECT_LT(headings[2].top, row[2].top);
}

// Nothing of a row is cut: a key column is as wide as the longest key it can hold, and the
// description goes on over further lines, a new one at each line break.
TEST(ListingLayoutTest, KeysAreWholeAndDescriptionsWrapAndBreakIntoLines) {
    PlacedPieces canvas;
    ListingLayout layout(canvas, kA4, "01/01/2027");
    layout.beginTable({"GOBJ", {"gobjCod", "gobjobs"}, {{15, false}}});
    const QString longText =
        "Uma descrição de oitenta caracteres que não cabe numa só linha da página do relatório "
        "de parâmetros, longa";
    // Fifteen characters fill the key column, which makes it at least 1500 twips wide. The 106
    // characters of longText need 10600 and at most 10772 - 1500 = 9272 are left, so the text has
    // to wrap. Both kinds of line break follow.
    layout.row({"WWWWWWWWWWWWWWW", longText + "\r\nsegunda linha\nterceira"});
    layout.row({"B", "depois"});
    const auto row = canvas.onPage(1, ListingStyle::Row);
    ASSERT_GE(row.size(), 5U);
    EXPECT_EQ(row[0].text, "WWWWWWWWWWWWWWW");
    EXPECT_GE(row[1].left, row[0].left + canvas.widthOf(ListingStyle::Row, row[0].text))
        << "the key column holds the whole key";
    QStringList description;
    // One line above the row, so that the first description line is expected level with the key.
    double lastTop = row[0].top - ListingLayout::kLineHeight;
    size_t i = 1;
    // Stops at "B", the key of the next row, and leaves i on it for the check that this row
    // follows directly.
    for (; i < row.size() && row[i].text != "B"; ++i) {
        EXPECT_EQ(row[i].left, row[1].left);
        EXPECT_EQ(row[i].top, lastTop + ListingLayout::kLineHeight) << "one line below the other";
        EXPECT_LE(row[i].left + canvas.widthOf(ListingStyle::Row, row[i].text), kA4.width() - 1134)
            << row[i].text.toStdString();
        lastTop = row[i].top;
        description.append(row[i].text);
    }
    EXPECT_EQ(row[1].top, row[0].top);
    EXPECT_EQ(description.mid(description.size() - 2), QStringList({"segunda linha", "terceira"}));
    // Joined with the blanks lost at the breaks, the wrapped lines must give the original text, so
    // nothing was dropped or doubled.
    EXPECT_EQ(description.mid(0, description.size() - 2).join(' '), longText);
    ASSERT_LT(i, row.size());
    EXPECT_EQ(row[i].top, lastTop + ListingLayout::kLineHeight) << "the next row follows";
}

// A row that does not fit the rest of the page goes whole to the next one.
TEST(ListingLayoutTest, ARowThatDoesNotFitStartsTheNextPage) {
    PlacedPieces canvas;
    ListingLayout layout(canvas, kA4, "01/01/2027");
    layout.beginTable({"FMSG", {"fmDestcod", "fmcod", "fmdesc"}, {{6, true}, {11, true}}});
    int rows = 0;
    // Ends after the row that opened page 2, and rows counts that one too, so rows - 1 rows fit on
    // a page.
    while (layout.pages() == 1) {
        layout.row({"1", QString::number(++rows), "uma linha"});
    }
    const auto firstPage = canvas.onPage(1, ListingStyle::Row);
    const double lastTop = firstPage.back().top;
    PlacedPieces tall;
    ListingLayout tallLayout(tall, kA4, "01/01/2027");
    tallLayout.beginTable({"FMSG", {"fmDestcod", "fmcod", "fmdesc"}, {{6, true}, {11, true}}});
    // Places one row fewer than fit. If 50 fit, rows is 51 and the loop writes 49, which leaves
    // room for one line but not for the three of the next row.
    for (int row = 1; row < rows - 1; ++row) {
        tallLayout.row({"1", QString::number(row), "uma linha"});
    }
    tallLayout.row({"2", "99", "primeira\nsegunda\nterceira"});
    ASSERT_EQ(tallLayout.pages(), 2);
    const auto moved = tall.onPage(2, ListingStyle::Row);
    // Two keys and three description lines. Had the row been split, its keys and first line would
    // be on page 1.
    ASSERT_EQ(moved.size(), 5U) << "the keys and three lines, all on the new page";
    EXPECT_EQ(moved[0].text, "2");
    // The line left free stays empty: page 1 ends higher than the full page measured above.
    EXPECT_LT(tall.onPage(1, ListingStyle::Row).back().top, lastTop);
}

}  // namespace
}  // namespace nuvrel
