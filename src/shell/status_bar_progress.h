#pragma once

#include <QElapsedTimer>

#include "transfer/transfer_progress.h"

namespace nuvrel {

// Shows a running transfer in the main window's status bar: the table in panel 1, the rows done
// in panel 2, at most every 100 ms so that the transfer is not slowed; a lock being waited out in
// panel 1; empties them at the end.
class StatusBarProgress final : public TransferProgress {
public:
    StatusBarProgress();
    // A transfer or an opening cut short by an error leaves no stale text behind.
    ~StatusBarProgress() override;
    StatusBarProgress(const StatusBarProgress&) = delete;
    StatusBarProgress& operator=(const StatusBarProgress&) = delete;
    void rowsDone(const QString& table, long rows) override;
    void waitingForLock(const QStringList& tables, qint64 elapsedMilliseconds) override;
    void finished() override;

private:
    QElapsedTimer sinceShown_;
    bool shown_ = false;
};

}  // namespace nuvrel
