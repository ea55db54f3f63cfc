/*
 * A two-column list and a read-only field that shows the second column of the row chosen in it.
 * AddItem splits each text into the two columns, and a selection change runs showChosen, which
 * copies the description into the field given through setField. The field's line edit then reports
 * the new text, forwarded as textChanged. Until a field is set, choosing a row changes nothing
 * outside the list.
 */
#include "controls/gx_paired_list.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace nuvrel {

namespace {

QVBoxLayout* bareLayout(QWidget* owner) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

}  // namespace

GxPairedListField::GxPairedListField(QWidget* parent)
    : QWidget(parent), shown_(new QLineEdit(this)) {
    bareLayout(this)->addWidget(shown_);
    shown_->setReadOnly(true);
    setFocusProxy(shown_);
    connect(shown_, &QLineEdit::textChanged, this, &GxPairedListField::textChanged);
}

QString GxPairedListField::Text() const {
    return shown_->text();
}

void GxPairedListField::setText(const QString& text) {
    shown_->setText(text);
}

void GxPairedListField::setValue(const QVariant& value) {
    shown_->setText(value.isNull() ? QString() : value.toString());
}

GxPairedList::GxPairedList(QWidget* parent) : QWidget(parent), rows_(new QTreeWidget(this)) {
    bareLayout(this)->addWidget(rows_);
    rows_->setColumnCount(2);
    rows_->setHeaderHidden(true);
    rows_->setRootIsDecorated(false);
    rows_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    rows_->setUniformRowHeights(true);
    setFocusProxy(rows_);
    connect(rows_, &QTreeWidget::itemSelectionChanged, this, &GxPairedList::showChosen);
}

void GxPairedList::AddItem(const QString& text, std::optional<int> position) {
    // The first semicolon alone splits: "A1;Bolt;M8" becomes "A1" and "Bolt;M8", and a text
    // without one becomes a key with an empty description.
    const qsizetype separator = text.indexOf(QLatin1Char(';'));
    const QStringList columns = separator < 0
                                    ? QStringList{text, QString()}
                                    : QStringList{text.left(separator), text.mid(separator + 1)};
    rows_->insertTopLevelItem(position.value_or(rows_->topLevelItemCount()),
                              new QTreeWidgetItem(columns));
}

void GxPairedList::RemoveItem(int position) {
    // takeTopLevelItem detaches the row and hands over its ownership, so it must be deleted here;
    // a position out of range gives null, which delete ignores.
    delete rows_->takeTopLevelItem(position);
}

void GxPairedList::RemoveAll() {
    rows_->clear();
}

void GxPairedList::showChosen() {
    const QList<QTreeWidgetItem*> chosen = rows_->selectedItems();
    // An empty selection leaves the field as it was, so the last description stays shown.
    if (field_ != nullptr && !chosen.isEmpty()) {
        field_->setText(chosen.first()->text(1));
    }
}

}  // namespace nuvrel
