#pragma once

#include <QString>

namespace nuvrel {

// Told how a long transfer goes: the table at hand and its rows so far.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    virtual void rowsDone(const QString& table, long rows) = 0;
    virtual void finished() = 0;
};

}  // namespace nuvrel
