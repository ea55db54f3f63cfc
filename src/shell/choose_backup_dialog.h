#pragma once

#include <QDialog>
#include <vector>

#include "transfer/transfer_backup.h"

class QPushButton;
class QTableWidget;

namespace nuvrel {

// "Desfazer importação": the transfer file's backups, newest first (when, who, the rows of each
// table, the file); "Conferir alterações…" (or a double click) goes on with the chosen one,
// "Cancelar" (and Esc) leaves.
class ChooseBackupDialog final : public QDialog {
    Q_OBJECT

public:
    explicit ChooseBackupDialog(std::vector<ImportBackup> backups, QWidget* parent = nullptr);

    // The backup chosen; the newest until the operator chooses another.
    const ImportBackup& chosen() const;
    QTableWidget* list() const { return list_; }
    QPushButton* reviewButton() const { return reviewButton_; }

private:
    void fillList();

    std::vector<ImportBackup> backups_;
    QTableWidget* list_ = nullptr;
    QPushButton* reviewButton_ = nullptr;
};

}  // namespace nuvrel
