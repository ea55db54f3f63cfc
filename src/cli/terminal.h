#pragma once

#include <QElapsedTimer>
#include <QString>

#include "transfer/transfer_progress.h"

namespace nuvrel::cli {

// A password from standard input, without echo on a terminal (with a prompt there).
QString readPasswordFromInput();

// Shows the table and its rows so far on stderr, at most every 100 ms, and only when stderr is a
// terminal, so that piped output stays clean. A lock being waited out is told in any case: in
// place on a terminal, else as a line when the wait begins and every 10 s after.
class TerminalProgress final : public TransferProgress {
public:
    TerminalProgress();
    void rowsDone(const QString& table, long rows) override;
    void waitingForLock(const QStringList& tables, qint64 elapsedMilliseconds) override;
    void finished() override;

private:
    bool enabled_;
    bool shown_ = false;
    QElapsedTimer sinceShown_;
    qint64 lastWaitElapsed_ = -1;
    qint64 nextWaitLine_ = 0;
};

}  // namespace nuvrel::cli
