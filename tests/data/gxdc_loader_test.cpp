/*
 * Checks the item operations of a combo loader, without a fill, against a list control that
 * records its items. The tests compare what the loader answers with what the control holds, since
 * the two must stay in step. Two numberings meet here: AddItem, iText and iValue count positions
 * from 1, while GetOrd, GetOrdText and GetIdx count from 0.
 */
#include "data/combo/gxdc_loader.h"

#include <gtest/gtest.h>

#include "support/recording_list_control.h"
#include "support/recording_services.h"

namespace nuvrel {
namespace {

using testing::RecordingListControl;

// The item operations alone: a loader whose fill adds nothing.
class ItemsOnly final : public GxDcLoader {
public:
    short FillControl() override { return 0; }
};

class ComboItems : public ::testing::Test {
protected:
    // The plain pointer is taken before the control moves into the loader, which owns it from then
    // on. The members are built before this body runs, so the recording message box is already in
    // place for the first AddItem.
    ComboItems() {
        auto control = std::make_unique<RecordingListControl>();
        control_ = control.get();
        combo_.setSourceControl(std::move(control));
        combo_.AddItem(10, "Dez");
        combo_.AddItem(20, "Vinte");
    }

    ItemsOnly combo_;
    RecordingListControl* control_ = nullptr;
    // Declared before the scope that installs it, so it outlives that scope.
    testing::RecordingMessageBox messages_;
    ScopedService<MessageBoxService> messageScope_{messages_};
};

TEST_F(ComboItems, AddItemAtPositionOnePutsItFirstAndShiftsTheOthers) {
    combo_.AddItem(5, "Cinco", 1);
    EXPECT_EQ(control_->items, QStringList({"Cinco", "Dez", "Vinte"}));
    EXPECT_EQ(combo_.Count(), 3);
    // Position 1 is order 0. The two older items move up by one, so key 20 is at order 2 and at
    // position 3.
    EXPECT_EQ(combo_.GetOrd(5), 0);
    EXPECT_EQ(combo_.GetOrd(20), 2);
    EXPECT_EQ(combo_.iText(3), "Vinte");
    EXPECT_EQ(combo_.iValue(1), QVariant(5));
}

TEST_F(ComboItems, RemoveItemOfAMissingKeySaysSoAndChangesNothing) {
    combo_.RemoveItem(99);
    ASSERT_EQ(messages_.texts(), QStringList({"Invalid Combo Key"}));
    EXPECT_EQ(control_->items, QStringList({"Dez", "Vinte"}));
    EXPECT_EQ(combo_.Count(), 2);

    // Removing the first item moves key 20 from order 1 to order 0. No message is added for a key
    // that exists.
    combo_.RemoveItem(10);
    EXPECT_EQ(control_->items, QStringList({"Vinte"}));
    EXPECT_EQ(combo_.GetOrd(20), 0);
    EXPECT_EQ(combo_.GetOrd(10), -1);
    EXPECT_EQ(messages_.shown().size(), 1);
}

TEST_F(ComboItems, LookupsOutsideTheItemsAnswerEmptyOrZero) {
    // With two items the valid orders are 0 and 1, so 2 is the first one outside.
    EXPECT_FALSE(combo_.GetIdx(2).isValid());
    EXPECT_FALSE(combo_.GetIdx(-1).isValid());
    EXPECT_EQ(combo_.iText(0), "");
    // A text that is not in the list answers 0, not the empty value GetIdx gives. Trailing blanks
    // do not matter when a text is looked up.
    EXPECT_EQ(combo_.GetValue("Cem"), QVariant(0));
    EXPECT_EQ(combo_.GetOrdText("Vinte  "), 1);

    combo_.Clear();
    EXPECT_TRUE(control_->items.isEmpty());
    EXPECT_EQ(combo_.GetOrd(10), -1) << "nothing is found after Clear";
    EXPECT_FALSE(combo_.GetIdx(0).isValid());
}

TEST_F(ComboItems, AnItemBeyondTheLastOneTheCountHoldsIsRefused) {
    // With keys 10 and 20 from the fixture, keys 3 to kMaxItems bring the count exactly to the
    // limit. From the third item on, a key sits at the order one below it, which the last lookup
    // by number relies on.
    for (int key = 3; key <= GxDcLoader::kMaxItems; ++key) {
        combo_.AddItem(key, QString());
    }
    ASSERT_EQ(combo_.Count(), GxDcLoader::kMaxItems);
    ASSERT_TRUE(messages_.shown().isEmpty());
    combo_.AddItem(40000, "Demais");
    EXPECT_EQ(messages_.texts(), QStringList({"Combo List Full"}));
    EXPECT_EQ(combo_.Count(), GxDcLoader::kMaxItems);
    EXPECT_EQ(control_->items.size(), GxDcLoader::kMaxItems);
    EXPECT_EQ(combo_.GetOrd(40000), -1);
    EXPECT_EQ(combo_.GetOrd(GxDcLoader::kMaxItems), GxDcLoader::kMaxItems - 1);
    EXPECT_EQ(combo_.GetText(20), "Vinte");
}

// Positions past the count but within the arrays' room (11 at first, 10 more each time the count
// reaches the last) hold an empty value; past the room iValue answers 0.
TEST_F(ComboItems, PositionsPastTheCountAnswerEmptyWithinTheArraysAndZeroBeyond) {
    struct Case {
        qint32 position;
        QVariant value;
    };
    const Case cases[] = {{2, QVariant(20)}, {3, QVariant()},  {11, QVariant()},
                          {12, QVariant(0)}, {0, QVariant(0)}, {-1, QVariant(0)}};
    for (const Case& c : cases) {
        EXPECT_EQ(combo_.iValue(c.position), c.value) << c.position;
        EXPECT_EQ(combo_.iText(c.position), c.position == 2 ? "Vinte" : "") << c.position;
    }
    // Nine more items bring the count from 2 to 11, the last place of the first room. The room
    // becomes 21, so position 21 is empty and 22 answers 0.
    for (int key = 3; key <= 11; ++key) {
        combo_.AddItem(key, QString());
    }
    EXPECT_EQ(combo_.iValue(21), QVariant()) << "the arrays grew by 10 for the eleventh item";
    EXPECT_EQ(combo_.iValue(22), QVariant(0));

    combo_.RemoveItem(11);
    EXPECT_EQ(combo_.iValue(11), QVariant()) << "a removed item leaves no key behind";
}

// The control takes no item past its last one: such a position appends.
TEST_F(ComboItems, APositionPastTheEndAppends) {
    // Position 9 with two items in the list leaves no gap: the item lands at position 3, and the
    // loader's order agrees with the control.
    combo_.AddItem(30, "Trinta", 9);
    EXPECT_EQ(control_->items, QStringList({"Dez", "Vinte", "Trinta"}));
    EXPECT_EQ(combo_.GetOrd(30), 2);
    EXPECT_EQ(combo_.iValue(3), QVariant(30));
}

TEST_F(ComboItems, TextKeysAreStoredWithoutTrailingBlanks) {
    combo_.AddItem(QStringLiteral("AB  "), "Texto");
    EXPECT_EQ(combo_.GetIdx(2), QVariant("AB"));
    EXPECT_EQ(combo_.GetOrd(QStringLiteral("AB")), 2);
}

// The item put straight into the control shows that neither adding nor clearing touches it. The
// loader's own count still moves: 1 after "Um", 0 after Clear and 1 after "Dois".
TEST(ComboKinds, KindFiveHasNoControlToAddToClearOrRead) {
    ItemsOnly combo;
    auto control = std::make_unique<RecordingListControl>(control_kind::kNoControl);
    RecordingListControl* list = control.get();
    list->items = {"kept"};
    list->index = 0;
    combo.setSourceControl(std::move(control));
    combo.AddItem(1, "Um");
    combo.Clear();
    combo.AddItem(2, "Dois");
    EXPECT_EQ(list->items, QStringList({"kept"}));
    EXPECT_EQ(combo.Text(), "");
    EXPECT_EQ(combo.Count(), 1);
}

}  // namespace
}  // namespace nuvrel
