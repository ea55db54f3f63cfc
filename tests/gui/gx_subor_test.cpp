/*
 * Sorts a local table through a grid and checks that the new order is written into the table's own
 * "GX SF LINE" numbers, which the displayed rows follow. A test points a sorter at the database,
 * the table and the grid, then sorts with Reorder() or a click on the header. The result is read
 * from the database with lines() and from the grid's model with displayedNames(), so a sort that
 * reaches one but not the other fails. An index on the table is the sign that a sort was carried
 * out.
 */
#include "report/gx_subor.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "platform/local_database.h"
#include "report/local_table_model.h"
#include "support/qt_printers.h"

namespace nuvrel {
namespace {

// Names and identifiers with quotes in them: they must reach SQLite as names.
const QString kTable = "Grid \"one\"";
// Positions as the grid's model counts them: "GX SF LINE" is left out, so 0 is the second column
// of the CREATE TABLE.
constexpr short kNameColumn = 0;
constexpr short kAmountColumn = 1;
constexpr short kNotesColumn = 2;

class GXSUBORTest : public ::testing::Test {
protected:
    GXSUBORTest() : database_(LocalDatabase::create(directory_.path() + "/grid.db", {})) {
        createTable(kTable, "\"Full \"\"Name\"\"\" VARCHAR(20)");
        for (const char* row : {"'Cleo', 20", "'Abe', 40", "'Bea', 10", "'Dan', 30"}) {
            database_.execute(QStringLiteral("INSERT INTO \"Grid \"\"one\"\"\" VALUES "
                                             "((SELECT count(*) FROM \"Grid \"\"one\"\"\"), %1, "
                                             "'memo', 1)")
                                  .arg(QString::fromLatin1(row)));
        }
    }

    // The table name is quoted here, but nameField goes into the SQL as it stands: the caller
    // quotes the column name and adds its type.
    void createTable(const QString& table, const QString& nameField) {
        database_.execute(
            QStringLiteral("CREATE TABLE %1 (\"GX SF LINE\" INTEGER, %2, \"Amount\" INTEGER, "
                           "\"Notes\" TEXT, \"GX KEY\" INTEGER)")
                .arg(quotedIdentifier(table), nameField));
    }

    // Shows the table in a grid and sets the sorter up on it, as the program does.
    void wire(GXSUBOR& sorter, const QString& table = kTable) {
        // The view doesn't own its model, so model_ has to keep it alive while the grid shows it.
        // A second call replaces the model of the first.
        model_ = std::make_unique<LocalTableModel>(database_, table);
        grid_.setModel(model_.get());
        sorter.SubBase(database_);
        sorter.SubTName(table);
        sorter.SubControl(&grid_);
    }

    // Each row's "GX SF LINE" and name, in the order of the numbering.
    QStringList lines(const QString& table = kTable) {
        LocalStatement rows = database_.prepare(
            QStringLiteral("SELECT \"GX SF LINE\", \"Full \"\"Name\"\"\" FROM %1 ORDER BY 1")
                .arg(quotedIdentifier(table)));
        QStringList found;
        while (rows.step()) {
            found.append(rows.value(0).toString() + ' ' + rows.value(1).toString());
        }
        return found;
    }

    QStringList displayedNames() const {
        QStringList names;
        for (int row = 0; row < grid_.model()->rowCount(); ++row) {
            names.append(grid_.model()->index(row, kNameColumn).data().toString());
        }
        return names;
    }

    // Here the table name is a bound value compared with tbl_name, so it must not be quoted as an
    // identifier.
    QStringList indexesOf(const QString& table) {
        LocalStatement indexes = database_.prepare(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 ORDER BY 1");
        indexes.bind(1, table);
        QStringList names;
        while (indexes.step()) {
            names.append(indexes.value(0).toString());
        }
        return names;
    }

    // The database file lies in this directory, so the directory has to be declared first: it is
    // then made before the database and removed after it.
    QTemporaryDir directory_;
    LocalDatabase database_;
    QTableView grid_;
    std::unique_ptr<LocalTableModel> model_;
    GXSUBOR sorter_;
};

// The numbers start again at 0 in the sorted order. By amount that is Bea 10, Cleo 20, Dan 30, Abe
// 40, which differs from both name orders and from the order of insertion.
const QStringList kByNameUp = {"0 Abe", "1 Bea", "2 Cleo", "3 Dan"};
const QStringList kByNameDown = {"0 Dan", "1 Cleo", "2 Bea", "3 Abe"};
const QStringList kByAmountUp = {"0 Bea", "1 Cleo", "2 Dan", "3 Abe"};
const QStringList kAsInserted = {"0 Cleo", "1 Abe", "2 Bea", "3 Dan"};

// Drops the number up to the first blank: "0 Abe" gives "Abe".
QStringList namesOf(const QStringList& lines) {
    QStringList names;
    for (const QString& line : lines) {
        names.append(line.section(' ', 1));
    }
    return names;
}

TEST_F(GXSUBORTest, SortingAColumnAgainReversesItsOrder) {
    wire(sorter_);
    EXPECT_EQ(displayedNames(), namesOf(kAsInserted));
    EXPECT_EQ(sorter_.Reorder(kNameColumn), 0);
    EXPECT_EQ(lines(), kByNameUp);
    EXPECT_EQ(displayedNames(), namesOf(kByNameUp));
    EXPECT_TRUE(grid_.updatesEnabled());
    // The index bears the column's plain name, with one quote where the SQL has two.
    EXPECT_EQ(indexesOf(kTable), QStringList{"Full \"Name\""});

    EXPECT_EQ(sorter_.Reorder(kNameColumn), 0);
    EXPECT_EQ(lines(), kByNameDown);
    EXPECT_EQ(displayedNames(), namesOf(kByNameDown));
    EXPECT_EQ(sorter_.Reorder(kNameColumn), 0);
    EXPECT_EQ(lines(), kByNameUp);
}

TEST_F(GXSUBORTest, TheOrderArgumentForcesTheDirection) {
    wire(sorter_);
    struct Step {
        std::optional<short> order;
        QStringList lines;
    };
    // 1 forces descending and 0 ascending, however often they are repeated. Without an argument
    // the last direction is reversed: after the 0 before it, the final step sorts downwards.
    const Step steps[] = {{1, kByNameDown},
                          {1, kByNameDown},
                          {0, kByNameUp},
                          {0, kByNameUp},
                          {std::nullopt, kByNameDown}};
    for (const Step& step : steps) {
        EXPECT_EQ(sorter_.Reorder(kNameColumn, step.order), 0);
        EXPECT_EQ(lines(), step.lines) << step.order.value_or(-1);
        EXPECT_EQ(displayedNames(), namesOf(step.lines));
    }
}

// The second sort by name goes down although a sort by amount came in between. The second one by
// amount then does the same: Abe 40, Dan 30, Cleo 20, Bea 10.
TEST_F(GXSUBORTest, EachColumnKeepsItsOwnDirection) {
    wire(sorter_);
    sorter_.Reorder(kNameColumn);
    sorter_.Reorder(kAmountColumn);
    EXPECT_EQ(lines(), kByAmountUp);
    sorter_.Reorder(kNameColumn);
    EXPECT_EQ(lines(), kByNameDown);
    sorter_.Reorder(kAmountColumn);
    EXPECT_EQ(lines(), (QStringList{"0 Abe", "1 Dan", "2 Cleo", "3 Bea"}));
}

TEST_F(GXSUBORTest, AHeaderClickSortsByThatColumn) {
    wire(sorter_);
    grid_.resize(600, 300);
    grid_.show();
    QHeaderView* header = grid_.horizontalHeader();
    const QPoint amount(header->sectionViewportPosition(kAmountColumn) + 5, header->height() / 2);
    // A header is a scroll area, whose viewport receives the mouse events; the point is therefore
    // in viewport coordinates, 5 pixels inside the section.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amount);
    EXPECT_EQ(lines(), kByAmountUp);
    EXPECT_EQ(displayedNames(), namesOf(kByAmountUp));
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), kAmountColumn);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amount);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(GXSUBORTest, TheGridRightAlignsNumbersAndLeavesTextsLeft) {
    wire(sorter_);
    const auto alignment = [&](int column) {
        return grid_.model()->index(0, column).data(Qt::TextAlignmentRole).toInt();
    };
    // The role also carries vertical flags, so the mask keeps the horizontal part for the
    // comparison.
    EXPECT_EQ(alignment(kAmountColumn) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(alignment(kNameColumn) & Qt::AlignHorizontal_Mask, 0) << "the view's own: left";
}

TEST_F(GXSUBORTest, ChangesNothingWhenThereIsNothingToSort) {
    struct Case {
        const char* what;
        std::function<void(GXSUBOR&)> setUp;
        short column;
    };
    const auto wired = [this](GXSUBOR& sorter) { wire(sorter); };
    const Case cases[] = {
        {"a memo column", wired, kNotesColumn},
        {"a column past the grid", wired, 4},
        {"a negative column", wired, -1},
        {"no grid yet",
         [this](GXSUBOR& sorter) {
             sorter.SubBase(database_);
             sorter.SubTName(kTable);
         },
         kNameColumn},
        {"no table yet",
         [this](GXSUBOR& sorter) {
             wire(sorter);
             sorter.SubTName({});
         },
         kNameColumn},
    };
    // The argument 1 would put Dan first, so a sort that did run could not pass for the inserted
    // order. The case without a grid sets no model itself: displayedNames() reads the one wired by
    // the case before, so it can't come first.
    for (const Case& c : cases) {
        GXSUBOR sorter;
        c.setUp(sorter);
        EXPECT_EQ(sorter.Reorder(c.column, 1), 0) << c.what;
        EXPECT_EQ(lines(), kAsInserted) << c.what;
        EXPECT_EQ(displayedNames(), namesOf(kAsInserted)) << c.what;
        EXPECT_TRUE(indexesOf(kTable).isEmpty()) << c.what;
    }
}

TEST_F(GXSUBORTest, AnEmptyTableIsLeftAlone) {
    const QString empty = "Empty";
    createTable(empty, "\"Full \"\"Name\"\"\" VARCHAR(20)");
    wire(sorter_, empty);
    EXPECT_EQ(sorter_.Reorder(kNameColumn), 0);
    EXPECT_TRUE(indexesOf(empty).isEmpty());
    EXPECT_EQ(grid_.model()->rowCount(), 0);
}

TEST_F(GXSUBORTest, SortsEveryTextButAMemo) {
    struct Case {
        const char* declaration;
        bool sorted;
    };
    // A declared length makes TEXT a sortable text; without one it counts as a memo, in small or
    // capital letters.
    const Case cases[] = {{"VARCHAR(20)", true},
                          {"TEXT(20)", true},
                          {"text", false},
                          {"MEMO", false},
                          {"TEXT", false}};
    int number = 0;
    for (const Case& c : cases) {
        const QString table = QStringLiteral("T%1").arg(++number);
        createTable(table, QStringLiteral("\"Full \"\"Name\"\"\" %1").arg(c.declaration));
        // All five columns are copied by position, line numbers included, so the new table starts
        // in the order of kAsInserted.
        database_.execute(
            QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(table, quotedIdentifier(kTable)));
        // One sorter serves all five tables. T2 is expected in ascending order right after T1 was
        // sorted by the same column, so the direction must not carry over to a newly wired table.
        wire(sorter_, table);
        sorter_.Reorder(kNameColumn);
        EXPECT_EQ(lines(table), c.sorted ? kByNameUp : kAsInserted) << c.declaration;
    }
}

}  // namespace
}  // namespace nuvrel
