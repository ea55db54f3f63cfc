#pragma once

#include <QString>

#include "platform/failure.h"

namespace nuvrel {

inline const QString kTransferDone = QStringLiteral("Operação concluída!!!");
// The start of the closing message's line that names the import's backup, as the log keeps it.
inline const QString kBackupKeptAs = QStringLiteral("Cópia das tabelas antes da importação: ");

// "Erro: <status> ao ler o arquivo: <path>" and its writing twin, followed by the file's path on
// this machine and the reason, found on the disk, so that the operator knows where to look.
QString readErrorMessage(short status, const QString& path);
// A reason the caller knows takes the place of the one found on the disk.
QString writeErrorMessage(short status, const QString& path, const QString& knownReason = {});

// The same as failures, with the file's path on this machine.
Failure readFailure(short status, const QString& path);
Failure writeFailure(short status, const QString& path, const QString& knownReason = {});

// A file without a single line of DSER, GOBJ or FMSG: a file of another kind or encoding.
QString noTableLinesMessage(const QString& path);

}  // namespace nuvrel
