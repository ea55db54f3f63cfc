/*
 * A drop-down over a two-column model: the open list shows key and description, the closed box the
 * description alone. Text, setText and setValue work on the description of the current row, while
 * the key is only displayed. A change of the current row is forwarded as textChanged.
 */
#include "controls/gx_text_list.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace nuvrel {

namespace {

constexpr int kDescriptionColumn = 1;

}  // namespace

GxTextList::GxTextList(QWidget* parent)
    : QWidget(parent), rows_(new QStandardItemModel(0, 2, this)), chooser_(new QComboBox(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chooser_);
    auto* view = new QTreeView(chooser_);
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    chooser_->setModel(rows_);
    chooser_->setView(view);
    // The model column decides the text of the closed box and also the column that findText
    // searches in setValue.
    chooser_->setModelColumn(kDescriptionColumn);
    // The header has sections only once the view shares the model, so this has to follow setModel
    // and setView.
    view->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setFocusProxy(chooser_);
    connect(chooser_, &QComboBox::currentIndexChanged, this, &GxTextList::textChanged);
}

void GxTextList::AddItem(const QString& text, std::optional<int> position) {
    const qsizetype separator = text.indexOf(QLatin1Char(';'));
    QList<QStandardItem*> row{
        new QStandardItem(separator < 0 ? text : text.left(separator)),
        new QStandardItem(separator < 0 ? QString() : text.mid(separator + 1))};
    // Must be read before the insert, because a combo box chooses by itself the first row put into
    // an empty model.
    const bool hadChoice = chooser_->currentIndex() >= 0;
    rows_->insertRow(position.value_or(rows_->rowCount()), row);
    // Nothing is chosen until the operator or Value chooses.
    if (!hadChoice) {
        chooser_->setCurrentIndex(-1);
    }
}

void GxTextList::RemoveItem(int position) {
    rows_->removeRow(position);
}

void GxTextList::RemoveAll() {
    rows_->removeRows(0, rows_->rowCount());
}

QString GxTextList::Text() const {
    return chooser_->currentText();
}

void GxTextList::setText(const QString& text) {
    const int chosen = chooser_->currentIndex();
    if (chosen >= 0) {
        // Changing the item in place keeps its key and position.
        rows_->item(chosen, kDescriptionColumn)->setText(text);
    }
}

void GxTextList::setValue(const QVariant& value) {
    const QString description = value.toString();
    // A description that is not listed gives -1 from findText and so clears the choice too; of
    // equal descriptions the first is chosen.
    chooser_->setCurrentIndex(
        description.isEmpty()
            ? -1
            : chooser_->findText(description, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

}  // namespace nuvrel
