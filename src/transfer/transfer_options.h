#pragma once

#include <QString>
#include <map>

namespace nuvrel {

class TableChannel;
class TransferProgress;

inline const QString kTransferFile = QStringLiteral("c:\\txt\\UTILNUVREL.TXT");

// Rows a run wrote to the file or stored, by table.
using TransferRowCounts = std::map<QString, long>;

// What a run of the transfer may change: the file (a path of the program, or a host path), who
// hears of its progress, where its rows are counted and, when it is part of another run (an
// import's backup), the channel that run reaches the tables through.
struct TransferOptions {
    QString filePath = kTransferFile;
    TransferProgress* progress = nullptr;
    TransferRowCounts* rowCounts = nullptr;
    TableChannel* channel = nullptr;
    // An import of one of this transfer file's backups: its own backup is named and counted
    // among the transfer file's, and the log calls it a restore. Empty for any other run.
    QString restoresBackupOf;

    // The transfer file whose backups an import writes and counts.
    const QString& backedUpFile() const {
        return restoresBackupOf.isEmpty() ? filePath : restoresBackupOf;
    }
};

}  // namespace nuvrel
