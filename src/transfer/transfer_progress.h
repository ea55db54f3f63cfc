#pragma once

#include <QString>
#include <QStringList>

#include "data/access/cs_status.h"

namespace nuvrel {

// Told how a long transfer goes: the table at hand and its rows so far.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    virtual void rowsDone(const QString& table, long rows) = 0;
    // The import read its whole file and found every line fit to store; the tables change next.
    virtual void fileChecked(long lines) { Q_UNUSED(lines); }
    // Told again and again while another connection's lock keeps the transfer waiting: the
    // tables it waits for and how long it has waited so far.
    virtual void waitingForLock(const QStringList& tables, qint64 elapsedMilliseconds) {
        Q_UNUSED(tables);
        Q_UNUSED(elapsedMilliseconds);
    }
    virtual void finished() = 0;
    // Asked before each row: true stops the transfer with nothing changed.
    virtual bool cancelRequested() const { return false; }
    // The transfer stopped at the request: the old file stands, the tables are as they were.
    virtual void cancelled() {}
};

inline bool cancelRequested(const TransferProgress* progress) {
    return progress != nullptr && progress->cancelRequested();
}

// "Aguardando a liberação da tabela DSER (12 s)...", "das tabelas DSER, GOBJ e FMSG", or "do
// banco de dados" when no table is named.
QString lockWaitMessage(const QStringList& tables, qint64 elapsedMilliseconds);

// Passes the lock waits of a library call on the tables to the progress, when there is one; a
// cancellation stops the wait.
LockWaitObserver lockWaitReporter(TransferProgress* progress, const QStringList& tables);

}  // namespace nuvrel
