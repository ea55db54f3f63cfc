/*
 * Exports the tables to a pending file before an import replaces them, and finds, lists and prunes
 * the backups already beside the transfer file. backUpTables writes the export under a provisional
 * name; PendingBackup::keep later gives it a free final name, and removeOldBackups trims the
 * oldest. Nothing but the file names records which backups exist, so the name that backupFileName
 * builds, the pattern that recognises it and the format that reads its time back must change
 * together.
 */
#include "transfer/transfer_backup.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "platform/ansi_text.h"
#include "platform/host_path.h"
#include "platform/pending_file.h"
#include "platform/platform_settings.h"
#include "platform/profile_strings.h"
#include "transfer/pending_transfer_file.h"
#include "transfer/transfer_export.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_progress.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

namespace {

// The time of a backup, and the number that tells apart those of one second.
const QString kStampPattern =
    QStringLiteral("(\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d)(?:-(\\d+))?");

// The transfer file's folder part (with its separator), name and extension (with its dot).
struct NameParts {
    // The three parts joined in this order give the path back unchanged.
    QString folder;
    QString name;
    QString extension;
};

// "C:/data/t.old.txt" gives "C:/data/", "t.old" and ".txt". Without a separator lastIndexOf
// answers -1, so the folder is empty and the name starts at 0. The dot is sought in the file name
// alone, so one in a folder's name does not count.
NameParts partsOf(const QString& path) {
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString fileName = path.mid(separator + 1);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return {path.left(separator + 1), dot < 0 ? fileName : fileName.left(dot),
            dot < 0 ? QString() : fileName.mid(dot)};
}

// A name no file has yet: two imports in one second keep both backups.
QString freeBackupName(const QString& transferFile, const QDateTime& when) {
    const QString first = backupFileName(transferFile, when);
    QString candidate = first;
    const NameParts parts = partsOf(first);
    // Numbering starts at 2, as the name without a number is the first:
    // "t-2024-05-01T10-20-30.txt" is followed by "t-2024-05-01T10-20-30-2.txt". The check goes to
    // the host path, while the name answered keeps the caller's form.
    for (int number = 2; QFileInfo::exists(toHostPath(candidate)); ++number) {
        candidate = parts.folder + parts.name + QLatin1Char('-') + QString::number(number) +
                    parts.extension;
    }
    return candidate;
}

// The names of the transfer file's backups (a host file name).
QRegularExpression backupNamePattern(const QString& transferFileName) {
    // The name and extension are escaped, so that a dot in them matches only a dot, and the
    // anchors keep out files that merely contain such a name. Group 1 is the time, group 2 the
    // number, if there is one.
    const NameParts parts = partsOf(transferFileName);
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(parts.name) +
                                  QLatin1Char('-') + kStampPattern +
                                  QRegularExpression::escape(parts.extension) + QStringLiteral("$"),
                              QRegularExpression::CaseInsensitiveOption);
}

// A backup found beside the transfer file.
struct FoundBackup {
    QString stamp;  // its time, as its name writes it
    int number;     // 1, or which of a second's backups it is
    QString fileName;

    // The stamp has a fixed width from year down to second, so comparing it as text orders by
    // time. The number is compared as an int, which puts 10 after 9.
    auto operator<=>(const FoundBackup& other) const {
        return std::tie(stamp, number) <=> std::tie(other.stamp, other.number);
    }
};

// The transfer file's backups (a host path), oldest first: by time, then by the number of a
// second's later backups (none is the first).
std::vector<FoundBackup> backupsOldestFirst(const QFileInfo& hostFile) {
    const QRegularExpression backupName = backupNamePattern(hostFile.fileName());
    std::vector<FoundBackup> backups;
    for (const QString& name : hostFile.absoluteDir().entryList(QDir::Files)) {
        const QRegularExpressionMatch match = backupName.match(name);
        if (match.hasMatch()) {
            const int number = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
            backups.push_back({match.captured(1), number, name});
        }
    }
    std::sort(backups.begin(), backups.end());
    return backups;
}

// The lines of each table in a transfer file: each starts with its table's name and "¤".
TransferRowCounts linesPerTable(const QString& hostPath) {
    std::vector<std::pair<QString, QByteArray>> starts;
    TransferRowCounts rows;
    for (const TransferTable& table : transferTables()) {
        const QString name = QLatin1String(table.name);
        // Every table gets its entry before the file is opened, so a file that cannot be read
        // answers zeros and not an empty map.
        rows[name] = 0;
        // The file is read as bytes, so the start is put into the ANSI code page once, here, to
        // compare like with like.
        starts.emplace_back(name, toAnsi(name + QChar(0x00A4)));
    }
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return rows;
    }
    // A line longer than the buffer comes in pieces; only its start is looked at.
    std::array<char, 256> piece{};
    bool atLineStart = true;
    qint64 got = 0;
    // readLine keeps one byte for the closing zero, so a line of 600 bytes comes as 255, 255 and
    // 90. Only the first piece is compared with the starts; the others must not count even if they
    // begin like a table's line.
    while ((got = file.readLine(piece.data(), piece.size())) > 0) {
        const QByteArrayView read(piece.data(), got);
        if (atLineStart) {
            for (const auto& [name, start] : starts) {
                if (read.startsWith(start)) {
                    ++rows[name];
                    break;
                }
            }
        }
        // A piece without a line feed means that the next one continues the same line.
        atLineStart = read.endsWith('\n');
    }
    return rows;
}

// The export's progress, told as the backup's: its tables as "Cópia de DSER"; its end is the
// import's to tell.
class BackupProgress final : public TransferProgress {
public:
    // Holds a reference only: the import's progress must outlive this object.
    explicit BackupProgress(TransferProgress& import) : import_(import) {}
    void rowsDone(const QString& table, long rows) override {
        import_.rowsDone(QStringLiteral("Cópia de ") + table, rows);
    }
    void waitingForLock(const QStringList& tables, qint64 elapsedMilliseconds) override {
        import_.waitingForLock(tables, elapsedMilliseconds);
    }
    void finished() override {}
    // The export asks here, so cancelling the import also stops the backup being written for it.
    bool cancelRequested() const override { return import_.cancelRequested(); }
    void cancelled() override { import_.cancelled(); }

private:
    TransferProgress& import_;
};

}  // namespace

// Holds no file: what backUpTables answers when backups are turned off.
PendingBackup::PendingBackup() = default;
PendingBackup::PendingBackup(QString transferFile, QDateTime when,
                             std::unique_ptr<PendingTransferFile> file)
    : transferFile_(std::move(transferFile)), when_(std::move(when)), file_(std::move(file)) {}
PendingBackup::PendingBackup(PendingBackup&&) noexcept = default;
PendingBackup& PendingBackup::operator=(PendingBackup&&) noexcept = default;
PendingBackup::~PendingBackup() = default;

std::optional<QString> PendingBackup::keep(QString& failure) {
    // An empty name says there was nothing to keep; nullopt is left for a failure, whose reason is
    // then in failure.
    if (file_ == nullptr) {
        return QString();
    }
    // The free name is sought now and not when the export was written, as another import may have
    // taken it in between. The time in it is still that of the backup's start.
    const QString name = freeBackupName(transferFile_, when_);
    failure = file_->putInPlace(toHostPath(name));
    if (!failure.isEmpty()) {
        return std::nullopt;
    }
    return name;
}

// Call it after keep, so that the new backup counts among those that stay.
void removeOldBackups(const QString& transferFile) {
    const int keep = keptBackups();
    // Zero turns backups off; it does not delete those already there.
    if (keep == 0) {
        return;
    }
    const QFileInfo hostFile(toHostPath(transferFile));
    const std::vector<FoundBackup> backups = backupsOldestFirst(hostFile);
    QDir folder = hostFile.absoluteDir();
    // The sum avoids a size_t subtraction that would wrap when there are fewer backups than keep.
    // With 7 backups and keep 5, indexes 0 and 1 go, the oldest; with 3, none.
    for (std::size_t index = 0; index + static_cast<std::size_t>(keep) < backups.size(); ++index) {
        folder.remove(backups[index].fileName);
    }
}

std::vector<QString> importBackupPaths(const QString& transferFile) {
    const QString folder = partsOf(transferFile).folder;
    std::vector<QString> paths;
    const std::vector<FoundBackup> backups =
        backupsOldestFirst(QFileInfo(toHostPath(transferFile)));
    // Walks backwards to answer the newest first. The folder is the caller's own spelling, not the
    // host's.
    for (auto backup = backups.rbegin(); backup != backups.rend(); ++backup) {
        paths.push_back(folder + backup->fileName);
    }
    return paths;
}

std::vector<ImportBackup> importBackups(const QString& transferFile) {
    const QFileInfo hostFile(toHostPath(transferFile));
    std::vector<ImportBackup> listed;
    const std::vector<FoundBackup> backups = backupsOldestFirst(hostFile);
    const QString folder = partsOf(transferFile).folder;
    for (auto backup = backups.rbegin(); backup != backups.rend(); ++backup) {
        // The pattern checks digits only, so a name with month 13 is still listed, with an invalid
        // time.
        const QDateTime when =
            QDateTime::fromString(backup->stamp, QStringLiteral("yyyy-MM-ddTHH-mm-ss"));
        const QString path = folder + backup->fileName;
        // Counting the lines reads the whole backup, so the cost grows with the number and size of
        // the files; importBackupPaths answers the paths alone without it.
        listed.push_back({path, when, operatorOfBackup(path, when.date()),
                          linesPerTable(hostFile.absoluteDir().filePath(backup->fileName))});
    }
    return listed;
}

QString backupFileName(const QString& transferFile, const QDateTime& when) {
    const NameParts parts = partsOf(transferFile);
    // Hyphens stand between hours, minutes and seconds because Windows allows no colon in a file
    // name.
    return parts.folder + parts.name + QLatin1Char('-') +
           when.toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss")) + parts.extension;
}

int keptBackups() {
    const QString value =
        readProfileString(platformSettings().environment.iniFile(), QStringLiteral("Transfer"),
                          QStringLiteral("KeepBackups"), {})
            .trimmed();
    bool isNumber = false;
    const int kept = value.toInt(&isNumber);
    // A missing entry, "abc" and "-1" all give the default; "0" is valid and means no backups.
    return isNumber && kept >= 0 ? kept : kDefaultKeptBackups;
}

Expected<PendingBackup> backUpTables(const TransferOptions& options) {
    if (keptBackups() == 0) {
        return PendingBackup();
    }
    // Taken once, so that the provisional name and the one keep builds carry the same second.
    const QDateTime now = QDateTime::currentDateTime();
    const QString& transferFile = options.backedUpFile();
    const QString first = backupFileName(transferFile, now);
    const QFileInfo hostFile(toHostPath(transferFile));
    // Backups of imports that were killed before their commit.
    removeStalePartialFiles(hostFile.absolutePath(), backupNamePattern(hostFile.fileName()));
    auto file = std::make_unique<PendingTransferFile>(toHostPath(first));
    // Declared outside the if because backup.progress points into it and it must live until the
    // export ends.
    std::optional<BackupProgress> progress;
    // Starts from default options: only the path and the progress are set, and the import's other
    // options do not reach the export.
    TransferOptions backup;
    backup.filePath = first;
    if (options.progress != nullptr) {
        backup.progress = &progress.emplace(*options.progress);
    }
    // On an error the pending file is destroyed on the way out and never put in place.
    if (Expected<void> written = exportTablesTo(*file, backup); !written) {
        return std::move(written.error());
    }
    return PendingBackup(transferFile, now, std::move(file));
}

}  // namespace nuvrel
