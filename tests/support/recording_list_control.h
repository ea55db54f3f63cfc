/*
 * Keeps a list control's state in plain public members, so a test can hand it to code that works
 * on a ListControl and then read or preset what it holds. The selection is a number of its own:
 * adding, removing or clearing items leaves it as last set.
 */
#pragma once

#include <QStringList>

#include "data/combo/list_control.h"

namespace nuvrel::testing {

// A list control of the given kind that keeps its items, selection, text and value in memory.
class RecordingListControl final : public ListControl {
public:
    explicit RecordingListControl(short kind = control_kind::kComboBox) : kind_(kind) {}

    short kind() const override { return kind_; }
    void removeAll() override { items.clear(); }
    void addItem(const QString& text, std::optional<int> position) override {
        // Without a position the item goes to the end.
        items.insert(position.value_or(items.size()), text);
    }
    void removeItem(int position) override { items.removeAt(position); }
    QString text() const override { return shownText; }
    void setText(const QString& text) override { shownText = text; }
    void setValue(const QVariant& value) override { this->value = value; }
    // A position out of range answers an empty text here, whereas setListEntry needs an entry that
    // exists.
    QString listEntry(int position) const override { return items.value(position); }
    void setListEntry(int position, const QString& text) override { items[position] = text; }
    int listIndex() const override { return index; }
    void setListIndex(int position) override { index = position; }

    QStringList items;
    int index = -1;
    QString shownText;
    QVariant value;

private:
    short kind_;
};

}  // namespace nuvrel::testing
