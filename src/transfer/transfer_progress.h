#pragma once

#include <QString>

namespace nuvrel {

// Told how a long transfer goes: the table at hand and its rows so far.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    virtual void rowsDone(const QString& table, long rows) = 0;
    // The import read its whole file and found every line fit to store; the tables change next.
    virtual void fileChecked(long lines) { Q_UNUSED(lines); }
    virtual void finished() = 0;
};

}  // namespace nuvrel
