/*
 * Fills a combo loader from a table in a local database file and checks order, trimming and what
 * happens when a fill cannot run. The fixture creates the database with an empty table and
 * connects it and a recording control to one loader. The tests then add rows, drop the table or
 * take the control away before filling. A failed fill answers kFailureAnswer and leaves the
 * earlier items in place.
 */
#include "data/combo/gxdcjet.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/recording_list_control.h"
#include "support/recording_services.h"

namespace nuvrel {
namespace {

using testing::RecordingListControl;

// The loader is given the address of database_, which is declared before it and so outlives it;
// the directory with the file outlives both.
class LocalComboFill : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(directory_.isValid());
        database_ = LocalDatabase::create(directory_.filePath("combo.db"), "pt-BR");
        database_.execute("CREATE TABLE codes (code TEXT, name TEXT)");
        auto control = std::make_unique<RecordingListControl>();
        control_ = control.get();
        combo_.setSourceControl(std::move(control));
        combo_.setSourceDB(&database_);
        combo_.setSourceTbl("codes");
        combo_.setSourceKey("code");
        combo_.setSourceField("name");
    }

    QTemporaryDir directory_;
    LocalDatabase database_;
    GXDCJET combo_;
    RecordingListControl* control_ = nullptr;
    testing::RecordingMessageBox messages_;
    ScopedService<MessageBoxService> messageScope_{messages_};
};

TEST_F(LocalComboFill, FillsInTableOrderOrByDescription) {
    // Zulu goes in first, so table order and description order differ.
    database_.execute("INSERT INTO codes VALUES ('B  ', 'Zulu'), ('A', 'Yankee')");
    ASSERT_EQ(combo_.FillControl(), 0);
    EXPECT_EQ(control_->items, QStringList({"Zulu", "Yankee"}));
    EXPECT_EQ(combo_.GetIdx(0), QVariant("B")) << "a text key loses its trailing blanks";

    // The same loader is filled again: the new items replace the old ones, and the lookup by key
    // follows the new order.
    combo_.setSorted(true);
    ASSERT_EQ(combo_.FillControl(), 0);
    EXPECT_EQ(control_->items, QStringList({"Yankee", "Zulu"}));
    EXPECT_EQ(combo_.GetOrd("B"), 1);
    EXPECT_TRUE(messages_.shown().isEmpty());
}

TEST_F(LocalComboFill, AnEmptyTableEmptiesTheList) {
    // An item added by hand shows that a fill without rows still clears the list, the count and
    // the lookups.
    combo_.AddItem("X", "Stale");
    ASSERT_EQ(combo_.FillControl(), 0);
    EXPECT_EQ(combo_.Count(), 0);
    EXPECT_TRUE(control_->items.isEmpty());
    EXPECT_EQ(combo_.GetOrd("X"), -1);
}

TEST_F(LocalComboFill, AMissingTableIsShownAndAnswers156) {
    combo_.setSourceTbl("nowhere");
    EXPECT_EQ(combo_.FillControl(), GXDCJET::kFailureAnswer);
    // The message is the error number followed by its text, which names the table asked for.
    EXPECT_EQ(messages_.texts(),
              QStringList({"3078 Cannot find the input table or query 'nowhere'."}));
}

TEST_F(LocalComboFill, Answers156WithoutAControl) {
    combo_.setSourceControl(nullptr);
    EXPECT_EQ(combo_.FillControl(), GXDCJET::kFailureAnswer);
    EXPECT_TRUE(messages_.shown().isEmpty());
}

// A fill that cannot run leaves the loader as it was: its count, lookups and control agree.
TEST_F(LocalComboFill, AFailedFillKeepsTheItemsItHad) {
    database_.execute("INSERT INTO codes VALUES ('A', 'Alfa'), ('B', 'Bravo'), ('C', 'Charlie')");
    ASSERT_EQ(combo_.FillControl(), 0);
    // Without its table the next fill must fail, while the loader still holds three items.
    database_.execute("DROP TABLE codes");
    EXPECT_EQ(combo_.FillControl(), GXDCJET::kFailureAnswer);
    EXPECT_EQ(combo_.Count(), 3);
    EXPECT_EQ(control_->items, QStringList({"Alfa", "Bravo", "Charlie"}));
    for (int position = 0; position < 3; ++position) {
        // Positions 0, 1 and 2 give the keys A, B and C.
        EXPECT_EQ(combo_.GetIdx(position), QVariant(QString(QChar(u'A' + position))));
    }
    EXPECT_EQ(combo_.GetText("C"), "Charlie");
    // The new item takes position 4, which shows that the failed fill did not disturb the count
    // that places it.
    combo_.AddItem("D", "Delta");
    EXPECT_EQ(combo_.iValue(4), QVariant("D"));

    // The other way to fail: with no control the fill is refused too, and the four items, D
    // included, can still be looked up.
    combo_.setSourceControl(nullptr);
    EXPECT_EQ(combo_.FillControl(), GXDCJET::kFailureAnswer) << "without a control";
    EXPECT_EQ(combo_.Count(), 4);
    EXPECT_EQ(combo_.GetIdx(3), QVariant("D"));
}

}  // namespace
}  // namespace nuvrel
