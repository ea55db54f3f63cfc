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

    void startPage(int number) override { page = number; }
    void text(ListingStyle style, double left, double top, double /*width*/,
              const QString& text) override {
        pieces.push_back({page, style, left, top, text});
    }
    void rule(double /*left*/, double /*top*/, double /*right*/) override { ++rules; }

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
    layout.beginTable({"DSER", {"dserEst", "dserpar", "dsernome"}});
    for (int row = 0; row < 100; ++row) {
        layout.row(
            {"1", QStringLiteral("PAR%1").arg(row), QStringLiteral("Parâmetro %1").arg(row)});
    }
    layout.endTable(100);
    layout.beginTable({"GOBJ", {"gobjCod", "gobjobs"}});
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
        EXPECT_EQ(titles[0].text, page == layout.pages() ? "Tabela GOBJ" : "Tabela DSER");
        for (const auto& row : canvas.onPage(page, ListingStyle::Row)) {
            EXPECT_LE(row.top + ListingLayout::kLineHeight, kA4.height() - 1134) << page;
        }
    }
    std::vector<QString> keys;
    for (const auto& piece : canvas.pieces) {
        if (piece.style == ListingStyle::Row && piece.text.startsWith("PAR")) {
            keys.push_back(piece.text);
        }
    }
    ASSERT_EQ(keys.size(), 100U) << "every row once";
    EXPECT_EQ(keys.back(), "PAR99");
    const auto last = canvas.onPage(layout.pages(), ListingStyle::Heading);
    EXPECT_EQ(last.back().text, "1 linha");
}

TEST(ListingLayoutTest, TheDescriptionTakesTheRestOfTheLineAfterTheKeys) {
    PlacedPieces canvas;
    ListingLayout layout(canvas, kA4, "01/01/2027");
    layout.beginTable({"FMSG", {"fmDestcod", "fmcod", "fmdesc"}});
    layout.row({"3", "17", "Mensagem"});
    const auto row = canvas.onPage(1, ListingStyle::Row);
    ASSERT_EQ(row.size(), 3U);
    EXPECT_LT(row[0].left, row[1].left);
    EXPECT_LT(row[1].left, row[2].left);
    EXPECT_EQ(row[0].top, row[2].top);
    const auto headings = canvas.onPage(1, ListingStyle::Heading);
    ASSERT_EQ(headings.size(), 3U);
    EXPECT_EQ(headings[2].left, row[2].left) << "under its heading";
    EXPECT_LT(headings[2].top, row[2].top);
}

}  // namespace
}  // namespace nuvrel
