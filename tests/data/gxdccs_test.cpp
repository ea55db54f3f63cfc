/*
 * Fills combo loaders from database tables through the data library and checks the resulting keys,
 * texts, order, limits and failure answers. The fixture creates a small table, connects, and
 * builds loaders that share the connection but are given a cursor id by each test. That id
 * matters: a second fill under the same one runs the SQL text of the first, whatever the loader
 * says by then. Message boxes and the end of the program are recorded, so a failing fill can be
 * examined. The SQL text itself is checked last, without a database.
 */
#include "data/combo/gxdccs.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "support/recording_list_control.h"
#include "support/recording_services.h"
#include "support/test_database.h"

namespace nuvrel {
namespace {

using testing::Backend;
using testing::RecordingListControl;
using testing::TestDatabase;

// Gives the bracketed SQL with (NOLOCK) listed for code 3 in the last test. The fills use this
// form on both backends.
constexpr short kSqlServer = 3;

class ComboFill : public testing::BackendTest {
protected:
    // A skip in the base SetUp does not leave this function, so it is checked before the database
    // is used.
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The rows go in as 3, 1, 2, which is neither key order nor name order, and the names run
        // against the keys. Each of the two sort orders therefore gives a result of its own.
        database_->execute(
            "CREATE TABLE combo_codes (code integer, name varchar(30));"
            "INSERT INTO combo_codes VALUES (3, 'Alfa'), (1, 'Charlie'), (2, 'Bravo');");
        GxCsConnect();
    }

    // A loader of codes and names of the table over a recording combo box.
    GXDCCS loader(const QString& table, const QString& cursor, bool sorted = false) {
        // Each call points control_ at the new loader's control, so after a second call the first
        // loader's list can no longer be read through it. The connection id is taken from the
        // shared state, which SetUp has filled by connecting.
        GXDCCS combo;
        auto control = std::make_unique<RecordingListControl>();
        control_ = control.get();
        combo.setSourceControl(std::move(control));
        combo.setDBMS(kSqlServer);
        combo.setConnId(csState().GxConnId);
        combo.setCursorId(cursor);
        combo.setSourceTbl(table);
        combo.setSorted(sorted);
        combo.setKeyName("code");
        combo.setKeyType(combo_column_type::kLong);
        combo.setFldName("name");
        combo.setFldType(combo_column_type::kText);
        combo.setFldSize(30);
        return combo;
    }

    // GetIdx counts from 0, so the loop runs over the loader's own order up to its count.
    static QVariantList keys(const GXDCCS& combo) {
        QVariantList result;
        for (int i = 0; i < combo.Count(); ++i) {
            result.append(combo.GetIdx(i));
        }
        return result;
    }

    RecordingListControl* control_ = nullptr;
    testing::RecordingMessageBox messages_;
    ScopedService<MessageBoxService> messageScope_{messages_};
    // Stands in for the real program end: a failing fill sets a flag here and the test goes on to
    // its checks.
    testing::RecordingProgramEnd end_;
    ScopedService<ProgramEnd> endScope_{end_};
};

TEST_P(ComboFill, FillsInKeyOrderOrInDescriptionOrder) {
    GXDCCS byKey = loader("combo_codes", "CKEY");
    ASSERT_EQ(byKey.FillControl(), 0);
    EXPECT_EQ(control_->items, QStringList({"Charlie", "Bravo", "Alfa"}));
    EXPECT_EQ(keys(byKey), QVariantList({1, 2, 3}));

    // Uses another cursor id than the fill above; under CKEY it would run the first text again and
    // come back in key order.
    GXDCCS byName = loader("combo_codes", "CNAME", true);
    ASSERT_EQ(byName.FillControl(), 0);
    EXPECT_EQ(control_->items, QStringList({"Alfa", "Bravo", "Charlie"}));
    EXPECT_EQ(keys(byName), QVariantList({3, 2, 1}));
    EXPECT_EQ(byName.GetText(2), "Bravo");
    EXPECT_EQ(byName.GetValue("Charlie"), QVariant(1));
    EXPECT_TRUE(messages_.shown().isEmpty());
}

// PostgreSQL pads char(6) with blanks, so 'AB' is read with four of them. They are dropped when
// the key is stored and when one is looked up, so "CD" and "AB    " are both found.
TEST_P(ComboFill, StoresAndFindsTextKeysWithoutTheirTrailingBlanks) {
    database_->execute(
        "CREATE TABLE combo_text (tkey char(6), tname varchar(20));"
        "INSERT INTO combo_text VALUES ('AB', 'Padded'), ('CD   ', 'Spaced');");
    GXDCCS combo = loader("combo_text", "CTEXT");
    combo.setKeyName("tkey");
    combo.setKeyType(combo_column_type::kText);
    combo.setKeySize(6);
    combo.setFldName("tname");
    ASSERT_EQ(combo.FillControl(), 0);
    EXPECT_EQ(keys(combo), QVariantList({"AB", "CD"}));
    EXPECT_EQ(combo.GetOrd("CD"), 1);
    EXPECT_EQ(combo.GetOrd("AB    "), 0);
    EXPECT_EQ(combo.GetText("CD"), "Spaced");
}

TEST_P(ComboFill, ReadsKeysByTheirTypeCode) {
    database_->execute(
        "CREATE TABLE combo_types (small smallint, real_number double precision, day date, "
        "moment timestamp, name varchar(10));"
        "INSERT INTO combo_types VALUES (7, 2.5, '2009-01-05', '2009-12-25 14:30:00', 'One');");
    struct Case {
        const char* column;
        short type;
        QVariant key;
    };
    // Dates are day numbers counted from 30 December 1899: 5 January 2009 is 39818. A time is the
    // fraction of its day, so 14:30 adds 14.5 / 24.
    const Case cases[] = {
        {"small", combo_column_type::kShort, QVariant(short(7))},
        {"real_number", combo_column_type::kDouble, 2.5},
        {"day", combo_column_type::kDate, 39818.0},
        {"moment", combo_column_type::kDateTime, 40172.0 + 14.5 / 24},
    };
    for (const Case& c : cases) {
        // A cursor id for each column, because a shared one would read the first column again.
        GXDCCS combo = loader("combo_types", QStringLiteral("CTYPE_%1").arg(c.column));
        combo.setKeyName(c.column);
        combo.setKeyType(c.type);
        ASSERT_EQ(combo.FillControl(), 0) << c.column;
        ASSERT_EQ(combo.Count(), 1) << c.column;
        // Compared as numbers, so the check covers the key's value and not the type it is held in.
        EXPECT_DOUBLE_EQ(combo.GetIdx(0).toDouble(), c.key.toDouble()) << c.column;
        EXPECT_EQ(combo.iText(1), "One") << c.column;
    }
}

TEST_P(ComboFill, FillsTheFirst32767RowsOfALongerTable) {
    database_->execute(GetParam() == Backend::PostgreSql
                           ? "CREATE TABLE combo_long AS SELECT i AS code, 'Item ' || i AS name "
                             "FROM generate_series(1, 40000) AS i;"
                           : "CREATE TABLE combo_long AS WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                             "ALL SELECT i + 1 FROM n WHERE i < 40000) SELECT i AS code, "
                             "'Item ' || i AS name FROM n;");
    // Of the 40000 rows the last 7233 are left out, and the fill still answers 0. The last key,
    // 32767, is at order 32766.
    GXDCCS combo = loader("combo_long", "CLONG");
    ASSERT_EQ(combo.FillControl(), 0);
    EXPECT_EQ(combo.Count(), 32767);
    EXPECT_EQ(control_->items.size(), 32767);
    EXPECT_EQ(combo.GetIdx(32766), QVariant(32767));
    EXPECT_EQ(control_->items.last(), "Item 32767");
}

TEST_P(ComboFill, ASecondFillUnderTheSameCursorIdRunsTheFirstSqlText) {
    database_->execute(
        "CREATE TABLE combo_other (code integer, name varchar(30));"
        "INSERT INTO combo_other VALUES (9, 'Other');");
    GXDCCS first = loader("combo_codes", "CSHARED");
    ASSERT_EQ(first.FillControl(), 0);
    // Changing the table has no effect under a cursor id already filled: the keys stay 1, 2, 3 and
    // key 9 of the other table does not appear.
    first.setSourceTbl("combo_other");
    ASSERT_EQ(first.FillControl(), 0);
    EXPECT_EQ(keys(first), QVariantList({1, 2, 3}));

    // The text belongs to the cursor id and not to the loader: a new loader with another table and
    // sort order still gets the first table in key order. A different query needs a different id.
    GXDCCS second = loader("combo_other", "CSHARED", true);
    ASSERT_EQ(second.FillControl(), 0);
    EXPECT_EQ(control_->items, QStringList({"Charlie", "Bravo", "Alfa"}));
}

// The failure is seen in four places: the returned code, a single message naming the table, the
// recorded end of the program, and a count that stays 0.
TEST_P(ComboFill, AFailingFillGoesThroughTheLocalDatabaseErrorHandler) {
    GXDCCS combo = loader("combo_missing", "CMISSING");
    EXPECT_EQ(combo.FillControl(), 1060);
    ASSERT_EQ(messages_.shown().size(), 1);
    EXPECT_TRUE(messages_.shown().front().text.contains("combo_missing"))
        << messages_.shown().front().text.toStdString();
    EXPECT_TRUE(end_.ended) << "the library's failure ends the program";
    EXPECT_EQ(combo.Count(), 0);
}

TEST_P(ComboFill, AnswersMinus100WithoutAControl) {
    GXDCCS combo = loader("combo_codes", "CNONE");
    // Takes the control away from the loader, so control_ must not be read after this.
    combo.setSourceControl(nullptr);
    EXPECT_EQ(combo.FillControl(), GXDCCS::kNoControlAnswer);
    EXPECT_EQ(combo.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ComboFill, testing::bothBackends(), testing::backendOnPathName);

TEST(ComboFillSql, HasTheFormOfItsDbmsCode) {
    GXDCCS combo;
    combo.setKeyName("k");
    combo.setFldName("f");
    combo.setSourceTbl("T");
    struct Case {
        short dbms;
        bool sorted;
        const char* sql;
    };
    // Code 3 brackets the names and adds the lock hint. Code 7 has no aliases and sorts by the
    // column itself. Code 1 ends in FOR FETCH ONLY. Blanks count in the comparison, even the one
    // at the end.
    const Case cases[] = {
        {3, false, "SELECT [k] GXDCKey , [f] GXDCVal FROM T  (NOLOCK)  ORDER BY GXDCKey"},
        {3, true, "SELECT [k] GXDCKey , [f] GXDCVal FROM T  (NOLOCK)  ORDER BY GXDCVal"},
        {7, true, "SELECT k , f FROM T ORDER BY f"},
        {2, false, "SELECT k GXDCKey , f GXDCVal FROM T ORDER BY GXDCKey"},
        {1, true, "SELECT k GXDCKey , f GXDCVal FROM T ORDER BY GXDCVal FOR FETCH ONLY "},
    };
    for (const Case& c : cases) {
        combo.setDBMS(c.dbms);
        combo.setSorted(c.sorted);
        EXPECT_EQ(combo.fillSql(), c.sql) << c.dbms;
    }
}

}  // namespace
}  // namespace nuvrel
