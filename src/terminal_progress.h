#pragma once

#include <QElapsedTimer>

#include "transfer/transfer_progress.h"

namespace nuvrel {

// Shows the table and its rows so far on stderr, at most every 100 ms, and only when stderr is a
// terminal, so that piped output stays clean.
class TerminalProgress final : public TransferProgress {
public:
    TerminalProgress();
    void rowsDone(const QString& table, long rows) override;
    void finished() override;

private:
    bool enabled_;
    bool shown_ = false;
    QElapsedTimer sinceShown_;
};

}  // namespace nuvrel
