#pragma once

#include <QElapsedTimer>
#include <memory>

#include "transfer/transfer_progress.h"

namespace nuvrel {

class OperatorInterruption;

// Shows a running transfer in the main window's status bar: the table in panel 1, the rows done
// in panel 2, at most every 100 ms so that the transfer is not slowed; a lock being waited out in
// panel 1; empties them at the end.
class StatusBarProgress final : public TransferProgress {
public:
    // Whether the operator may stop the work: with Esc, with a "Cancelar" button in the status
    // bar, or by closing the frame and confirming. Meanwhile the frame takes no other input.
    enum class Interruption { Refused, Offered };

    explicit StatusBarProgress(Interruption interruption = Interruption::Refused);
    // A transfer or an opening cut short by an error leaves no stale text behind.
    ~StatusBarProgress() override;
    StatusBarProgress(const StatusBarProgress&) = delete;
    StatusBarProgress& operator=(const StatusBarProgress&) = delete;
    void rowsDone(const QString& table, long rows) override;
    void waitingForLock(const QStringList& tables, qint64 elapsedMilliseconds) override;
    void finished() override;
    bool cancelRequested() const override { return cancelRequested_; }
    void cancelled() override;

    void requestCancel() { cancelRequested_ = true; }
    // The operator asked to close the frame and chose to cancel: it closes once the work stops.
    bool closeRequested() const { return closeRequested_; }
    void requestClose() { closeRequested_ = true; }

private:
    void letEventsRun();
    void endInterruption();

    QElapsedTimer sinceShown_;
    bool shown_ = false;
    bool cancelRequested_ = false;
    bool closeRequested_ = false;
    bool runningEvents_ = false;
    std::unique_ptr<OperatorInterruption> interruption_;
};

}  // namespace nuvrel
