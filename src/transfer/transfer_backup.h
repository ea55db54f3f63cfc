#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "transfer/transfer_options.h"

namespace nuvrel {

inline constexpr int kDefaultKeptBackups = 10;

// The backup of an import started at when, beside the transfer file (a path of the program or a
// host path): "c:\txt\UTILNUVREL.TXT" → "c:\txt\UTILNUVREL-2026-12-13T14-05-09.TXT".
QString backupFileName(const QString& transferFile, const QDateTime& when);

// How many backups an import keeps: [Transfer] KeepBackups of the INI, 10 when it is missing; 0
// turns backups off.
int keptBackups();

// Writes the tables' current rows to a new backup beside the transfer file, in the transfer
// file's own format. Answers the backup's path (empty when backups are off), or nothing when it
// could not be written (the reason was shown).
std::optional<QString> backUpTables(const TransferOptions& options);

// After the import committed: removes the backups beyond the newest kept.
void removeOldBackups(const QString& transferFile);

}  // namespace nuvrel
