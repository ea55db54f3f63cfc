/*
 * A drop-down whose selection can be read and written either by position, through ListIndex, or by
 * text, through Value. Both go to the same combo box, whose index change is forwarded as
 * valueChanged. Index -1 means no selection throughout; Value then answers null, which keeps it
 * apart from a selected entry with empty text.
 */
#include "controls/gx_value_list.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace nuvrel {

GxValueList::GxValueList(QWidget* parent) : QWidget(parent), entries_(new QComboBox(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(entries_);
    setFocusProxy(entries_);
    connect(entries_, &QComboBox::currentIndexChanged, this, &GxValueList::valueChanged);
}

void GxValueList::AddItem(const QString& text, std::optional<int> position) {
    // Read before the insert: an empty combo box selects the first entry it receives, and
    // afterwards the two cases look alike.
    const bool hadChoice = entries_->currentIndex() >= 0;
    entries_->insertItem(position.value_or(entries_->count()), text);
    // Nothing is chosen until the operator or Value chooses.
    if (!hadChoice) {
        entries_->setCurrentIndex(-1);
    }
}

void GxValueList::RemoveItem(int position) {
    entries_->removeItem(position);
}

void GxValueList::RemoveAll() {
    entries_->clear();
}

QString GxValueList::List(int position) const {
    return entries_->itemText(position);
}

void GxValueList::setList(int position, const QString& text) {
    entries_->setItemText(position, text);
}

int GxValueList::ListIndex() const {
    return entries_->currentIndex();
}

void GxValueList::setListIndex(int position) {
    entries_->setCurrentIndex(position);
}

QVariant GxValueList::Value() const {
    return entries_->currentIndex() < 0 ? QVariant() : QVariant(entries_->currentText());
}

void GxValueList::setValue(const QVariant& value) {
    const int position =
        value.isNull()
            ? -1
            : entries_->findText(value.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // With "Red" and "Blue" listed, "Blue" gives 1, while "blue" gives -1 because the match is
    // case sensitive.
    entries_->setCurrentIndex(position);
}

}  // namespace nuvrel
