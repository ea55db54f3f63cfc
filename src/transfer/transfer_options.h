#pragma once

#include <QString>
#include <map>

namespace nuvrel {

class TransferProgress;

inline const QString kTransferFile = QStringLiteral("c:\\txt\\UTILNUVREL.TXT");

// Rows a run wrote to the file or stored, by table.
using TransferRowCounts = std::map<QString, long>;

// What a run of the transfer may change: the file (a path of the program, or a host path), who
// hears of its progress and where its rows are counted.
struct TransferOptions {
    QString filePath = kTransferFile;
    TransferProgress* progress = nullptr;
    TransferRowCounts* rowCounts = nullptr;
};

}  // namespace nuvrel
