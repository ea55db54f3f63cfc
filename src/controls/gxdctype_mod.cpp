/*
 * Fits several kinds of list widget to the one ListControl interface through which the loaders
 * drive them. GxDcControlKind recognises a widget by its type, listControlFor builds the matching
 * adapter, and the two setters at the end hand that adapter to a loader. The adapters share
 * WidgetControl, whose QPointer turns null when the widget is destroyed, and they test it before
 * each use of the widget. Operations that an adapter does not override are left to ListControl.
 */
#include "controls/gxdctype_mod.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>

#include "controls/gx_paired_list.h"
#include "controls/gx_text_list.h"
#include "controls/gx_value_list.h"

namespace nuvrel {

namespace {

// Holds its widget weakly: once the widget is gone every call does nothing.
template <typename Widget>
class WidgetControl : public ListControl {
public:
    WidgetControl(Widget* widget, short kind) : widget_(widget), kind_(kind) {}

    // Stored at construction, so it can still be answered after the widget is gone.
    short kind() const override { return kind_; }

protected:
    QPointer<Widget> widget_;

private:
    short kind_;
};

// Puts back "no choice" when adding items made the combo box choose one.
class KeptChoice {
public:
    // Notes the state before the insert; the destructor acts on it at the end of the scope, after
    // the insert. Adding "A" to an empty box moves the index from -1 to 0 and the destructor sets
    // it back to -1, while a box that already had a choice is left alone.
    explicit KeptChoice(QComboBox& box) : box_(box), hadChoice_(box.currentIndex() >= 0) {}
    ~KeptChoice() {
        if (!hadChoice_) {
            box_.setCurrentIndex(-1);
        }
    }
    KeptChoice(const KeptChoice&) = delete;
    KeptChoice& operator=(const KeptChoice&) = delete;

private:
    // A plain reference, so the guard must not outlive the box; the callers create it inside their
    // widget test and drop it at the end of that block.
    QComboBox& box_;
    bool hadChoice_;
};

// Adapter for a plain combo box. It selects by position only: setText and setValue are not
// overridden here.
class ComboBoxControl final : public WidgetControl<QComboBox> {
public:
    explicit ComboBoxControl(QComboBox* box) : WidgetControl(box, control_kind::kComboBox) {}

    void removeAll() override {
        if (widget_) {
            widget_->clear();
        }
    }
    // A combo box chooses its first item by itself once it has one; the loaders' lists stay
    // without a choice until one is made.
    void addItem(const QString& text, std::optional<int> position) override {
        if (widget_) {
            // The guard needs a name: an unnamed one would be destroyed at the end of its own
            // statement, before the insert.
            const KeptChoice kept(*widget_);
            // Without a position the item goes to the end, as count() is one past the last index.
            widget_->insertItem(position.value_or(widget_->count()), text);
        }
    }
    void removeItem(int position) override {
        if (widget_) {
            widget_->removeItem(position);
        }
    }
    void addItems(const QStringList& texts) override {
        if (widget_) {
            const KeptChoice kept(*widget_);
            widget_->addItems(texts);
        }
    }
    // In an editable box this is the typed text, which need not match an entry.
    QString text() const override { return widget_ ? widget_->currentText() : QString(); }
    QString listEntry(int position) const override {
        return widget_ ? widget_->itemText(position) : QString();
    }
    void setListEntry(int position, const QString& text) override {
        if (widget_) {
            widget_->setItemText(position, text);
        }
    }
    // The answer -1 covers both no selection and a widget that is gone.
    int listIndex() const override { return widget_ ? widget_->currentIndex() : -1; }
    void setListIndex(int position) override {
        if (widget_) {
            widget_->setCurrentIndex(position);
        }
    }
};

// Adapter for a plain list box. It needs no KeptChoice, because inserting into a QListWidget does
// not make an item current.
class ListBoxControl final : public WidgetControl<QListWidget> {
public:
    explicit ListBoxControl(QListWidget* list) : WidgetControl(list, control_kind::kListBox) {}

    void removeAll() override {
        if (widget_) {
            widget_->clear();
        }
    }
    void addItem(const QString& text, std::optional<int> position) override {
        if (widget_) {
            widget_->insertItem(position.value_or(widget_->count()), text);
        }
    }
    void removeItem(int position) override {
        if (widget_) {
            // takeItem passes ownership to the caller, so the item is deleted here; a position out
            // of range gives null, which delete ignores.
            delete widget_->takeItem(position);
        }
    }
    void addItems(const QStringList& texts) override {
        if (widget_) {
            widget_->addItems(texts);
        }
    }
    QString listEntry(int position) const override {
        // item() answers null for a position out of range, so that case and a destroyed widget
        // both end in an empty text.
        const QListWidgetItem* item = widget_ ? widget_->item(position) : nullptr;
        return item ? item->text() : QString();
    }
    void setListEntry(int position, const QString& text) override {
        if (QListWidgetItem* item = widget_ ? widget_->item(position) : nullptr) {
            item->setText(text);
        }
    }
    int listIndex() const override { return widget_ ? widget_->currentRow() : -1; }
    void setListIndex(int position) override {
        if (widget_) {
            widget_->setCurrentRow(position);
        }
    }
};

// The stand-ins name their operations as the loaders do; each has those its kind uses.
template <typename Widget>
class StandInControl final : public WidgetControl<Widget> {
public:
    using WidgetControl<Widget>::WidgetControl;

    void removeAll() override {
        // The test is settled at compile time for each widget type. GxPairedListField has no
        // RemoveAll, so for it this body is empty and the call does nothing; the other methods
        // follow the same pattern.
        if constexpr (requires(Widget & w) { w.RemoveAll(); }) {
            if (widget()) {
                widget()->RemoveAll();
            }
        }
    }
    void addItem(const QString& text, std::optional<int> position) override {
        if constexpr (requires(Widget & w) { w.AddItem(text, position); }) {
            if (widget()) {
                widget()->AddItem(text, position);
            }
        }
    }
    void removeItem(int position) override {
        if constexpr (requires(Widget & w) { w.RemoveItem(position); }) {
            if (widget()) {
                widget()->RemoveItem(position);
            }
        }
    }
    QString text() const override {
        // GxPairedList has no Text, so its adapter answers an empty string; the chosen description
        // is read through the adapter of its GxPairedListField.
        if constexpr (requires(const Widget& w) { w.Text(); }) {
            return widget() ? widget()->Text() : QString();
        }
        return {};
    }
    void setText(const QString& text) override {
        if constexpr (requires(Widget & w) { w.setText(text); }) {
            if (widget()) {
                widget()->setText(text);
            }
        }
    }
    void setValue(const QVariant& value) override {
        // GxPairedList has no setValue either: writing a value to its adapter selects no row.
        if constexpr (requires(Widget & w) { w.setValue(value); }) {
            if (widget()) {
                widget()->setValue(value);
            }
        }
    }
    QString listEntry(int position) const override {
        if constexpr (requires(const Widget& w) { w.List(position); }) {
            return widget() ? widget()->List(position) : QString();
        }
        return {};
    }
    void setListEntry(int position, const QString& text) override {
        if constexpr (requires(Widget & w) { w.setList(position, text); }) {
            if (widget()) {
                widget()->setList(position, text);
            }
        }
    }
    int listIndex() const override {
        if constexpr (requires(const Widget& w) { w.ListIndex(); }) {
            return widget() ? widget()->ListIndex() : -1;
        }
        return -1;
    }
    void setListIndex(int position) override {
        if constexpr (requires(Widget & w) { w.setListIndex(position); }) {
            if (widget()) {
                widget()->setListIndex(position);
            }
        }
    }

private:
    // The base class depends on the template parameter, so widget_ is found only when written with
    // this->.
    Widget* widget() const { return this->widget_.data(); }
};

}  // namespace

// The casts test the widget's own class, subclasses included, not its children: a GxTextList
// contains a combo box yet is not taken for one. qobject_cast of null gives null, so a null
// control falls through to kNone.
short GxDcControlKind(const QObject* control) {
    if (qobject_cast<const QComboBox*>(control) != nullptr) {
        return control_kind::kComboBox;
    }
    if (qobject_cast<const QListWidget*>(control) != nullptr) {
        return control_kind::kListBox;
    }
    if (qobject_cast<const GxValueList*>(control) != nullptr) {
        return control_kind::kValueList;
    }
    if (qobject_cast<const GxPairedList*>(control) != nullptr) {
        return control_kind::kPairedList;
    }
    if (qobject_cast<const GxTextList*>(control) != nullptr) {
        return control_kind::kTextList;
    }
    return control_kind::kNone;
}

std::unique_ptr<ListControl> listControlFor(QWidget* control) {
    // The casts in the branches succeed because the kind was just found by the same type tests. A
    // new kind needs a test in GxDcControlKind and a branch here.
    switch (GxDcControlKind(control)) {
        case control_kind::kComboBox:
            return std::make_unique<ComboBoxControl>(qobject_cast<QComboBox*>(control));
        case control_kind::kListBox:
            return std::make_unique<ListBoxControl>(qobject_cast<QListWidget*>(control));
        case control_kind::kValueList:
            return std::make_unique<StandInControl<GxValueList>>(
                qobject_cast<GxValueList*>(control), control_kind::kValueList);
        case control_kind::kPairedList:
            return std::make_unique<StandInControl<GxPairedList>>(
                qobject_cast<GxPairedList*>(control), control_kind::kPairedList);
        case control_kind::kTextList:
            return std::make_unique<StandInControl<GxTextList>>(qobject_cast<GxTextList*>(control),
                                                                control_kind::kTextList);
        default:
            break;
    }
    // The field has no kind of its own, so the switch cannot find it; it is tested separately and
    // its adapter reports kNone.
    if (auto* field = qobject_cast<GxPairedListField*>(control)) {
        return std::make_unique<StandInControl<GxPairedListField>>(field, control_kind::kNone);
    }
    return nullptr;
}

void setSourceControl(GxDcLoader& loader, QWidget* control) {
    // A null or unsupported widget hands the loader a null pointer rather than an adapter that
    // does nothing.
    loader.setSourceControl(listControlFor(control));
}

void setSecondaryControl(GxDcLoader& loader, QWidget* control) {
    loader.setSecondaryControl(listControlFor(control));
}

}  // namespace nuvrel
