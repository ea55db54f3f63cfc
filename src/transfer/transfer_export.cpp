#include "transfer/transfer_export.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <span>
#include <vector>

#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/library/data_library.h"
#include "platform/ansi_text.h"
#include "platform/durable_files.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "runtime/gxdf.h"
#include "runtime/gxdf_funcs.h"
#include "transfer/direct_rendering.h"
#include "transfer/table_select.h"
#include "transfer/transfer_fields.h"
#include "transfer/transfer_messages.h"
#include "transfer/transfer_progress.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

namespace {

const QString kProgram = QStringLiteral("PUTILNUVREL");
constexpr char kFieldEndByte = '\xA4';  // ¤ in the file's code page

const QString kPartialSuffix = QStringLiteral(".partial");

// The new transfer file is written beside the old one, under a name that says whose it is
// ("UTILNUVREL.TXT.<process id>.partial"), and takes the old one's place only when complete and
// on the disk; until then, and after any failure, the old file stays as it was.
class PendingTransferFile {
public:
    explicit PendingTransferFile(QString target) : target_(std::move(target)) {
        removeStalePartialFiles();
        partial_ = target_ + QLatin1Char('.') +
                   QString::number(QCoreApplication::applicationPid()) + kPartialSuffix;
    }

    ~PendingTransferFile() {
        if (!committed_) {
            if (SharedWriter().isWriting()) {
                WriteFileClose();
            }
            QFile::remove(partial_);
        }
    }
    PendingTransferFile(const PendingTransferFile&) = delete;
    PendingTransferFile& operator=(const PendingTransferFile&) = delete;

    short open() const {
        // Created afresh, never through a file or link someone put under the name.
        QFile::remove(partial_);
        QFile reserved(partial_);
        if (QFileInfo(target_).absoluteDir().exists() && !reserved.open(QIODevice::NewOnly)) {
            return gxdf_status::kNotFound;
        }
        reserved.close();
        return WriteFileOpen(partial_, QString(), QString(), 0, QString());
    }

    // Closes the writer and puts the file in place; an empty text when done, else the reason.
    QString commit() {
        if (WriteFileClose() != 0) {
            return QStringLiteral("o arquivo não pôde ser fechado");
        }
        // The partial file is private to its owner; the transfer file is everyone's to read.
        const QFileInfo old(target_);
        QFile::setPermissions(partial_, old.exists() ? old.permissions()
                                                     : QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ReadGroup | QFile::ReadOther);
        const QString failure = replaceFileDurably(partial_, target_);
        committed_ = failure.isEmpty();
        return failure;
    }

private:
    // Partial files of runs that ended without cleaning up: killed, or closed while waiting.
    void removeStalePartialFiles() const {
        const QFileInfo target(target_);
        const QDir folder = target.absoluteDir();
        const QString prefix = target.fileName() + QLatin1Char('.');
        const QStringList partials = folder.entryList({prefix + QLatin1Char('*') + kPartialSuffix},
                                                      QDir::Files | QDir::Hidden);
        for (const QString& name : partials) {
            bool isNumber = false;
            const qint64 owner =
                name.mid(prefix.size(), name.size() - prefix.size() - kPartialSuffix.size())
                    .toLongLong(&isNumber);
            if (isNumber && !isProcessRunning(owner)) {
                QFile::remove(folder.filePath(name));
            }
        }
    }

    QString target_;
    QString partial_;
    bool committed_ = false;
};

enum class RowOutcome { Written, Untransferable, WriteFailed };

struct RowResult {
    RowOutcome outcome = RowOutcome::Written;
    short status = 0;
    const TransferColumn* column = nullptr;
    QString why;
};

// The line goes to the file as bytes: most fields straight from the driver's buffers, the rest
// through the general renderings.
RowResult writeCurrentRow(short id, const TransferTable& table, std::span<BoundValue> row,
                          QByteArray& line) {
    line.resize(0);  // keeps the capacity the longest line took
    line.append(table.name);
    line.append(kFieldEndByte);
    currentRowValues(id, row);
    QString untransferable;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const TransferColumn& column = table.columns[i];
        if (!appendFieldBytes(line, column, row[i])) {
            const QString field =
                renderedField(id, static_cast<short>(i + 1), column, untransferable);
            if (!untransferable.isEmpty()) {
                return {RowOutcome::Untransferable, 0, &column, untransferable};
            }
            line.append(toAnsi(field));
        }
        line.append(kFieldEndByte);
    }
    const short status = SharedWriter().writeEncodedLine(line);
    return {status == 0 ? RowOutcome::Written : RowOutcome::WriteFailed, status, nullptr, {}};
}

// Writes one table's rows, up to a cancellation, counting them in rows; false after showing why
// it stopped.
bool exportTable(const TransferTable& table, const TransferOptions& options, long& rows) {
    const short id = declaredSelect(table);
    const QString tableName = QLatin1String(table.name);
    const LockWaitObserver onLockWait = lockWaitReporter(options.progress, {tableName});
    short err = repeatWhileRetry([&] { return GX_DB_StmtFetchFirst(id); }, kProgram, onLockWait);
    QByteArray line;
    std::vector<BoundValue> row(table.columns.size());
    while (err != cs_status::kNoMoreRows && !cancelRequested(options.progress)) {
        const RowResult result = writeCurrentRow(id, table, row, line);
        if (result.outcome == RowOutcome::Untransferable) {
            showErrorMessage(
                QStringLiteral("Erro: a coluna %1 da tabela %2 (chave %3) %4. Nenhum arquivo foi "
                               "gravado.")
                    .arg(QLatin1String(result.column->name), QLatin1String(table.name),
                         keyOfCurrentRow(id, table), result.why));
            closeSelect(id);
            return false;
        }
        if (result.outcome == RowOutcome::WriteFailed) {
            showErrorMessage(
                writeErrorMessage(result.status, options.filePath,
                                  QStringLiteral("o disco não aceitou a linha de %1: está cheio?")
                                      .arg(QLatin1String(table.name))));
            closeSelect(id);
            return false;
        }
        ++rows;
        if (options.progress != nullptr) {
            options.progress->rowsDone(tableName, rows);
        }
        err = repeatWhileRetry([&] { return GX_DB_StmtFetchNext(id); }, kProgram, onLockWait);
    }
    closeSelect(id);
    return true;
}

}  // namespace

bool exportTransferFile(const TransferOptions& options) {
    const QString target = toHostPath(options.filePath);
    const QFileInfo existing(target);
    if (existing.exists() && (!existing.isFile() || !existing.isWritable())) {
        showErrorMessage(writeErrorMessage(gxdf_status::kNotFound, options.filePath));
        return false;
    }
    PendingTransferFile file(target);
    const short opened = file.open();
    if (opened != 0) {
        showErrorMessage(writeErrorMessage(opened, options.filePath));
        return false;
    }
    for (const TransferTable& table : transferTables()) {
        if (cancelRequested(options.progress)) {
            break;
        }
        long rows = 0;
        const bool written = exportTable(table, options, rows);
        if (options.rowCounts != nullptr) {
            (*options.rowCounts)[QLatin1String(table.name)] = rows;
        }
        if (!written) {
            return false;
        }
    }
    // The partial file goes with the pending file; the old one stays.
    if (cancelRequested(options.progress)) {
        options.progress->cancelled();
        return false;
    }
    if (options.progress != nullptr) {
        options.progress->finished();
    }
    if (const QString failure = file.commit(); !failure.isEmpty()) {
        showErrorMessage(writeErrorMessage(gxdf_status::kOpenFailed, options.filePath, failure));
        return false;
    }
    return true;
}

}  // namespace nuvrel
