#pragma once

#include <QString>

namespace nuvrel {

class TransferProgress;

inline const QString kTransferFile = QStringLiteral("c:\\txt\\UTILNUVREL.TXT");

// What a run of the transfer may change: the file (a path of the program, or a host path) and
// who hears of its progress.
struct TransferOptions {
    QString filePath = kTransferFile;
    TransferProgress* progress = nullptr;
};

}  // namespace nuvrel
