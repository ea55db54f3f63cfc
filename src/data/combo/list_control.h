#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace nuvrel {

// The kinds of list control a combo loader drives (GxDcControlKind tells them apart).
namespace control_kind {
inline constexpr short kNone = 0;
inline constexpr short kComboBox = 1;
inline constexpr short kListBox = 2;
// A list whose Value is the text of its selected entry.
inline constexpr short kValueList = 3;
// A two-column list whose selection shows in a secondary control.
inline constexpr short kPairedList = 4;
// Kind 5 is treated as having no control: adding, clearing and text operations do nothing.
inline constexpr short kNoControl = 5;
// A two-column drop-down whose Text and Value are the chosen description.
inline constexpr short kTextList = 6;
}  // namespace control_kind

// A list control as the combo loaders see it, whatever its toolkit: the operations and
// properties they use, positions from 0. A control without one of them ignores it.
class ListControl {
public:
    virtual ~ListControl() = default;

    virtual short kind() const = 0;

    // Clear on combo and list boxes, RemoveAll on the others.
    virtual void removeAll() = 0;
    // Appends without a position.
    virtual void addItem(const QString& text, std::optional<int> position) = 0;
    virtual void removeItem(int position) = 0;
    // Appends many at once; controls that can take them together say so.
    virtual void addItems(const QStringList& texts) {
        for (const QString& text : texts) {
            addItem(text, std::nullopt);
        }
    }

    virtual QString text() const { return {}; }
    virtual void setText(const QString& /*text*/) {}
    // An invalid variant is null.
    virtual void setValue(const QVariant& /*value*/) {}

    virtual QString listEntry(int /*position*/) const { return {}; }
    virtual void setListEntry(int /*position*/, const QString& /*text*/) {}
    // -1 without a selection.
    virtual int listIndex() const { return -1; }
    virtual void setListIndex(int /*position*/) {}
};

}  // namespace nuvrel
