/*
 * Lists the import backups in a table and lets the operator pick one. The constructor takes the
 * backups over, fillList writes one table row for each in the order given, and chosen() turns the
 * current row back into a backup by its index. That index is the only link between the two, so the
 * table must never be sorted or have rows added or removed.
 */
#include "shell/choose_backup_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/program_language.h"
#include "services/daily_log.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

namespace {

// setTextAlignment replaces both directions at once, so vertical centring is added to the
// horizontal choice.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

}  // namespace

ChooseBackupDialog::ChooseBackupDialog(std::vector<ImportBackup> backups, QWidget* parent)
    : QDialog(parent), backups_(std::move(backups)) {
    setWindowTitle(QStringLiteral("Desfazer importação"));
    setObjectName(QStringLiteral("ChooseBackup"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Cópias das tabelas guardadas antes de cada importação, da mais nova à "
                       "mais antiga. Escolha a que deve voltar às tabelas:"),
        this));
    list_ = new QTableWidget(this);
    list_->setObjectName(QStringLiteral("backups"));
    fillList();
    layout->addWidget(list_, 1);

    auto* buttons = new QDialogButtonBox(this);
    reviewButton_ =
        buttons->addButton(QStringLiteral("Conferir alterações…"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The press that begins the double click has already made that row current, so chosen()
    // answers the row clicked.
    connect(list_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Enter goes on with the selected backup, while the focus on the list lets the arrow keys move
    // the selection.
    reviewButton_->setDefault(true);
    list_->setFocus();
    resize(760, 360);
}

// The columns follow transferTables(), so a new table gets its column without a change here. With
// three tables there are six: date and operator in 0 and 1, the row counts in 2 to 4, the file in
// 5.
void ChooseBackupDialog::fillList() {
    QStringList header = {QStringLiteral("Data e hora"), QStringLiteral("Operador")};
    for (const TransferTable& table : transferTables()) {
        header.append(QLatin1String(table.name));
    }
    header.append(QStringLiteral("Arquivo"));
    list_->setColumnCount(static_cast<int>(header.size()));
    list_->setHorizontalHeaderLabels(header);
    list_->setRowCount(static_cast<int>(backups_.size()));
    const QLocale language = programLocale();
    for (int row = 0; row < list_->rowCount(); ++row) {
        const ImportBackup& backup = backups_[static_cast<std::size_t>(row)];
        int column = 0;
        list_->setItem(row, column++, cell(logLineTime(backup.when)));
        list_->setItem(row, column++, cell(backup.operatorName));
        // The same loop as for the header keeps counts under their titles; each count is found by
        // table name, so the backup's map must hold every transfer table.
        for (const TransferTable& table : transferTables()) {
            const long rows = backup.rows.at(QLatin1String(table.name));
            list_->setItem(row, column++,
                           cell(language.toString(static_cast<qlonglong>(rows)), Qt::AlignRight));
        }
        list_->setItem(row, column, cell(backup.filePath));
    }
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    // Widths are measured from the texts, so this has to follow the filling; the last column then
    // stretches over the space left.
    list_->resizeColumnsToContents();
    list_->selectRow(0);
}

// With no current row the first backup is answered, so the dialog must be given at least one. The
// reference points into the dialog and is valid only as long as it lives.
const ImportBackup& ChooseBackupDialog::chosen() const {
    const int row = list_->currentRow();
    return backups_[row < 0 ? 0 : static_cast<std::size_t>(row)];
}

}  // namespace nuvrel
