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
    ComboItems() {
        auto control = std::make_unique<RecordingListControl>();
        control_ = control.get();
        combo_.setSourceControl(std::move(control));
        combo_.AddItem(10, "Dez");
        combo_.AddItem(20, "Vinte");
    }

    ItemsOnly combo_;
    RecordingListControl* control_ = nullptr;
    testing::RecordingMessageBox messages_;
    ScopedService<MessageBoxService> messageScope_{messages_};
};

TEST_F(ComboItems, AddItemAtPositionOnePutsItFirstAndShiftsTheOthers) {
    combo_.AddItem(5, "Cinco", 1);
    EXPECT_EQ(control_->items, QStringList({"Cinco", "Dez", "Vinte"}));
    EXPECT_EQ(combo_.Count(), 3);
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

    combo_.RemoveItem(10);
    EXPECT_EQ(control_->items, QStringList({"Vinte"}));
    EXPECT_EQ(combo_.GetOrd(20), 0);
    EXPECT_EQ(combo_.GetOrd(10), -1);
    EXPECT_EQ(messages_.shown().size(), 1);
}

TEST_F(ComboItems, LookupsOutsideTheItemsAnswerEmptyOrZero) {
    EXPECT_FALSE(combo_.GetIdx(2).isValid());
    EXPECT_FALSE(combo_.GetIdx(-1).isValid());
    EXPECT_EQ(combo_.iText(0), "");
    EXPECT_EQ(combo_.iValue(3), QVariant(0));
    EXPECT_EQ(combo_.GetValue("Cem"), QVariant(0));
    EXPECT_EQ(combo_.GetOrdText("Vinte  "), 1);

    combo_.Clear();
    EXPECT_TRUE(control_->items.isEmpty());
    EXPECT_EQ(combo_.GetOrd(10), -1) << "nothing is found after Clear";
    EXPECT_FALSE(combo_.GetIdx(0).isValid());
}

TEST_F(ComboItems, TextKeysAreStoredWithoutTrailingBlanks) {
    combo_.AddItem(QStringLiteral("AB  "), "Texto");
    EXPECT_EQ(combo_.GetIdx(2), QVariant("AB"));
    EXPECT_EQ(combo_.GetOrd(QStringLiteral("AB")), 2);
}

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
