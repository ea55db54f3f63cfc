/*
 * Shows the operator what an import would do to the tables and asks whether to go on. The
 * constructor turns a TransferDiff into a summary line, a table of counts per database table and a
 * list of the differences, stacked above the two buttons. The dialog imports nothing itself:
 * accept or reject is its whole answer, and the caller acts on it. A separate function reads the
 * INI setting that tells whether this step is wanted.
 */
#include "shell/review_changes_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/platform_settings.h"
#include "platform/profile_strings.h"
#include "platform/program_language.h"
#include "shell/diff_list_model.h"

namespace nuvrel {

namespace {

// Upper limit, in pixels, for the starting width of the old value column.
constexpr int kValueWidth = 300;

QString summaryText(const TransferDiff& diff, const QString& filePath) {
    const QString file = QStringLiteral("Arquivo: %1").arg(filePath.trimmed());
    if (!diff.hasDifferences()) {
        return file + QStringLiteral("\nA importação não altera nenhuma linha das tabelas.");
    }
    return file + QStringLiteral("\nA importação fará estas alterações nas tabelas:");
}

}  // namespace

// Any whole number other than 0 turns the setting on, with surrounding spaces ignored. Text that
// is no number, such as "true", converts to 0 and leaves it off.
bool changesReviewedBeforeImport() {
    return readProfileString(platformSettings().environment.iniFile(), QStringLiteral("Transfer"),
                             QStringLiteral("ReviewChanges"), {})
               .trimmed()
               .toInt() != 0;
}

ReviewChangesDialog::ReviewChangesDialog(const TransferDiff& diff, const QString& filePath,
                                         QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Conferir alterações"));
    setObjectName(QStringLiteral("ReviewChanges"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(summaryText(diff, filePath), this));
    counts_ = countsTable(diff);
    layout->addWidget(counts_);
    differences_ = differencesList(diff);
    // The stretch factor of 1 gives the list the spare height, while the counts keep the size of
    // their contents.
    layout->addWidget(differences_, 1);

    auto* buttons = new QDialogButtonBox(this);
    importButton_ = buttons->addButton(QStringLiteral("Importar"), QDialogButtonBox::AcceptRole);
    cancelButton_ = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // An import replaces the tables: Enter imports only once the operator has moved to it.
    cancelButton_->setDefault(true);
    cancelButton_->setFocus();
    resize(900, 520);
}

QTableWidget* ReviewChangesDialog::countsTable(const TransferDiff& diff) {
    // The order of these titles must match the order of the values array below, since both are
    // placed by column index.
    const QStringList titles{QStringLiteral("A incluir"), QStringLiteral("A excluir"),
                             QStringLiteral("A alterar"), QStringLiteral("Sem alteração")};
    auto* table = new QTableWidget(static_cast<int>(diff.tables.size()),
                                   static_cast<int>(titles.size()), this);
    table->setObjectName(QStringLiteral("counts"));
    table->setHorizontalHeaderLabels(titles);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // The counts are for reading only: with no focus, the Tab key passes over them to the list and
    // the buttons.
    table->setFocusPolicy(Qt::NoFocus);
    for (int row = 0; row < table->rowCount(); ++row) {
        const TableDiffCounts& counts = diff.tables[static_cast<std::size_t>(row)];
        table->setVerticalHeaderItem(row, new QTableWidgetItem(QLatin1String(counts.table->name)));
        const long values[] = {counts.added, counts.removed, counts.changed, counts.unchanged};
        for (int column = 0; column < table->columnCount(); ++column) {
            auto* item = new QTableWidgetItem(
                programLocale().toString(static_cast<qlonglong>(values[column])));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(row, column, item);
        }
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // With both scroll bars off, the table has to be sized to its contents, or rows that do not
    // fit could not be reached by a bar.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    return table;
}

QTableView* ReviewChangesDialog::differencesList(const TransferDiff& diff) {
    auto* view = new QTableView(this);
    view->setObjectName(QStringLiteral("differences"));
    // A view does not take ownership of its model, so the view is also passed as the model's
    // parent and the two are destroyed together.
    view->setModel(new DiffListModel(diff, view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    // Needs the model in place, and must run before the limit below, which reads the measured
    // width: an old value column measured at 420 is cut to 300, while one of 180 stays as it is.
    view->resizeColumnsToContents();
    // A whole row is long: the old value gets its share, the new one what is left, and a tool
    // tip shows either in full.
    view->setColumnWidth(DiffListModel::OldValue,
                         std::min(view->columnWidth(DiffListModel::OldValue), kValueWidth));
    return view;
}

}  // namespace nuvrel
