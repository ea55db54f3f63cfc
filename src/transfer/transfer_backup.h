#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/failure.h"
#include "transfer/transfer_options.h"

namespace nuvrel {

inline constexpr int kDefaultKeptBackups = 10;

// The backup of an import started at when, beside the transfer file (a path of the program or a
// host path): "c:\txt\UTILNUVREL.TXT" → "c:\txt\UTILNUVREL-2026-12-13T14-05-09.TXT".
QString backupFileName(const QString& transferFile, const QDateTime& when);

// How many backups an import keeps: [Transfer] KeepBackups of the INI, 10 when it is missing; 0
// turns backups off.
int keptBackups();

class PendingTransferFile;

// An import's backup, written before the import changes anything, under a partial name
// ("UTILNUVREL-<time>.TXT.<process id>.partial"): it takes its own name only once the import has
// committed, so that an import that stops, fails or is killed leaves no backup to count.
class PendingBackup {
public:
    // Backups are off: nothing to keep.
    PendingBackup();
    PendingBackup(QString transferFile, QDateTime when, std::unique_ptr<PendingTransferFile> file);
    PendingBackup(PendingBackup&&) noexcept;
    PendingBackup& operator=(PendingBackup&&) noexcept;
    ~PendingBackup();

    // After the import committed: gives the backup a name no file has (a number follows when two
    // imports fall in one second). Answers it, or nothing with why in failure.
    std::optional<QString> keep(QString& failure);
    bool isOff() const { return file_ == nullptr; }

private:
    QString transferFile_;
    QDateTime when_;
    std::unique_ptr<PendingTransferFile> file_;
};

// Writes the tables' current rows, in the transfer file's own format, to a pending backup beside
// the transfer file, telling the progress as "Cópia de DSER". Answers the backup (off when
// backups are), or why it was not written (the progress was told of a cancellation).
Expected<PendingBackup> backUpTables(const TransferOptions& options);

// After the import committed: removes the backups beyond the newest kept.
void removeOldBackups(const QString& transferFile);

// One backup of the transfer file, as the operator chooses the one to restore.
struct ImportBackup {
    QString filePath;        // beside the transfer file, in the same form (program or host path)
    QDateTime when;          // when its import started, from its name
    QString operatorName;    // who ran that import, from its log line; empty when not found
    TransferRowCounts rows;  // its lines of each table
};

// The transfer file's backups, newest first: their paths alone, or everything about them (which
// reads each of them whole).
std::vector<QString> importBackupPaths(const QString& transferFile);
std::vector<ImportBackup> importBackups(const QString& transferFile);

}  // namespace nuvrel
