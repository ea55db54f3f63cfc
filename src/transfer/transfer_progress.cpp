/*
 * Words the waits for database locks and links them to a TransferProgress, which hears of each
 * wait and can end it by asking for cancellation.
 */
#include "transfer/transfer_progress.h"

namespace nuvrel {

QString lockWaitMessage(const QStringList& tables, qint64 elapsedMilliseconds) {
    const qint64 seconds = elapsedMilliseconds / 1000;
    if (tables.isEmpty()) {
        return QStringLiteral("Aguardando a liberação do banco de dados (%1 s)...").arg(seconds);
    }
    QString names = tables.front();
    if (tables.size() > 1) {
        // The last name is joined by " e ": three tables give "DSER, GOBJ e FMSG".
        names = tables.mid(0, tables.size() - 1).join(QStringLiteral(", ")) +
                QStringLiteral(" e ") + tables.back();
    }
    return QStringLiteral("Aguardando a liberação %1 %2 (%3 s)...")
        .arg(tables.size() > 1 ? QStringLiteral("das tabelas") : QStringLiteral("da tabela"), names)
        .arg(seconds);
}

LockWaitObserver lockWaitReporter(TransferProgress* progress, const QStringList& tables) {
    if (progress == nullptr) {
        return {};
    }
    // The observer copies the names but keeps the bare pointer, so the progress must outlive it.
    return [progress, tables](qint64 elapsedMilliseconds) {
        progress->waitingForLock(tables, elapsedMilliseconds);
        return !progress->cancelRequested();
    };
}

}  // namespace nuvrel
