#pragma once

#include <QDialog>

#include "transfer/transfer_diff.h"

class QPushButton;
class QTableView;
class QTableWidget;

namespace nuvrel {

// Whether the window shows what an import changes before it runs: [Transfer] ReviewChanges of
// the INI, off when missing, so that "Ler Arquivo" imports at once as it always did.
bool changesReviewedBeforeImport();

// "Conferir alterações": the rows an import of the file adds, removes and changes in each table,
// and a list of the differences; "Importar" accepts, "Cancelar" (and Esc) rejects.
class ReviewChangesDialog final : public QDialog {
    Q_OBJECT

public:
    ReviewChangesDialog(const TransferDiff& diff, const QString& filePath,
                        QWidget* parent = nullptr);

    QTableWidget* counts() const { return counts_; }
    QTableView* differences() const { return differences_; }
    QPushButton* importButton() const { return importButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

private:
    QTableWidget* countsTable(const TransferDiff& diff);
    QTableView* differencesList(const TransferDiff& diff);

    QTableWidget* counts_ = nullptr;
    QTableView* differences_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace nuvrel
