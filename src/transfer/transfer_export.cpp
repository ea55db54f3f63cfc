/*
 * Exports the tables' rows to a transfer file, one line a row, by way of a pending file that takes
 * the target's name only as the last step. exportTransferFile checks the target and owns the
 * pending file; exportTablesTo opens it, walks the tables over one held state and finishes it,
 * leaving the naming to its caller. Rows stream one at a time through a reused line buffer, so
 * memory does not grow with their number. A cancellation is polled between rows and between
 * tables, and becomes a failure only in exportTablesTo.
 */
#include "transfer/transfer_export.h"

#include <QFileInfo>
#include <span>
#include <vector>

#include "platform/ansi_text.h"
#include "platform/host_path.h"
#include "runtime/gxdf.h"
#include "runtime/gxdf_funcs.h"
#include "transfer/direct_rendering.h"
#include "transfer/pending_transfer_file.h"
#include "transfer/table_channel.h"
#include "transfer/transfer_fields.h"
#include "transfer/transfer_messages.h"
#include "transfer/transfer_progress.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

namespace {

const QString kProgram = QStringLiteral("PUTILNUVREL");
// Follows the table's name and each field, the last one included: table T with the fields a and b
// gives "T¤a¤b¤".
constexpr char kFieldEndByte = '\xA4';  // ¤ in the file's code page

enum class RowOutcome { Written, Untransferable, WriteFailed };

// column and why are set for Untransferable alone; status is other than 0 for WriteFailed alone.
struct RowResult {
    RowOutcome outcome = RowOutcome::Written;
    short status = 0;
    const TransferColumn* column = nullptr;
    QString why;
};

// The line goes to the file as bytes: most fields straight from the channel's values, the rest
// through the general renderings.
RowResult writeCurrentRow(TableRows& rows, const TransferTable& table, std::span<BoundValue> row,
                          QByteArray& line) {
    line.resize(0);  // keeps the capacity the longest line took
    line.append(table.name);
    line.append(kFieldEndByte);
    rows.values(row);
    QString untransferable;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const TransferColumn& column = table.columns[i];
        // False sends the field to the general rendering, which yields text and so has to be
        // encoded before it joins the bytes.
        if (!appendFieldBytes(line, column, row[i])) {
            const QString field = rows.renderedField(i, untransferable);
            if (!untransferable.isEmpty()) {
                return {RowOutcome::Untransferable, 0, &column, untransferable};
            }
            line.append(toAnsi(field));
        }
        line.append(kFieldEndByte);
    }
    // The row is written in one call, after its last field: an untransferable field returns
    // earlier and leaves no part of its line in the file.
    const short status = SharedWriter().writeEncodedLine(line);
    return {status == 0 ? RowOutcome::Written : RowOutcome::WriteFailed, status, nullptr, {}};
}

// Writes one table's rows, up to a cancellation, counting them in rows; answers why it stopped
// short, if it did for another reason than the cancellation.
Expected<void> exportTable(TableChannel& channel, const TransferTable& table,
                           const TransferOptions& options, long& rows) {
    const QString tableName = QLatin1String(table.name);
    const std::unique_ptr<TableRows> tableRows =
        channel.rows(table, lockWaitReporter(options.progress, {tableName}));
    QByteArray line;
    std::vector<BoundValue> row(table.columns.size());
    while (tableRows->fetch() && !cancelRequested(options.progress)) {
        const RowResult result = writeCurrentRow(*tableRows, table, row, line);
        if (result.outcome == RowOutcome::Untransferable) {
            return Failure(
                Failure::Kind::Data,
                QStringLiteral("Erro: a coluna %1 da tabela %2 (chave %3) %4. Nenhum arquivo foi "
                               "gravado.")
                    .arg(QLatin1String(result.column->name), QLatin1String(table.name),
                         tableRows->key(), result.why));
        }
        if (result.outcome == RowOutcome::WriteFailed) {
            return writeFailure(result.status, options.filePath,
                                QStringLiteral("o disco não aceitou a linha de %1: está cheio?")
                                    .arg(QLatin1String(table.name)));
        }
        // Counted after the write, so a failure at the fourth row leaves 3.
        ++rows;
        if (options.progress != nullptr) {
            options.progress->rowsDone(tableName, rows);
        }
    }
    // A cancellation ends here too, as a success: the caller has to ask again before it takes the
    // table as complete.
    return {};
}

}  // namespace

Expected<void> exportTablesTo(PendingTransferFile& file, const TransferOptions& options) {
    if (const short opened = file.open(); opened != 0) {
        return writeFailure(opened, options.filePath);
    }
    // Declared before the held state, so that the state is released first and its channel after
    // it. Stays null when the caller lends a channel.
    std::unique_ptr<TableChannel> ownChannel;
    TableChannel& channel =
        options.channel != nullptr ? *options.channel : *(ownChannel = openTableChannel());
    // The three tables as one state: an import committing meanwhile is wholly in or wholly out.
    const std::unique_ptr<HeldState> state = channel.holdState(options.progress);
    for (const TransferTable& table : transferTables()) {
        if (cancelRequested(options.progress)) {
            break;
        }
        long rows = 0;
        Expected<void> written = exportTable(channel, table, options, rows);
        // Stored before the failure check, so a table that stopped short still reports the rows it
        // wrote.
        if (options.rowCounts != nullptr) {
            (*options.rowCounts)[QLatin1String(table.name)] = rows;
        }
        if (!written) {
            return written;
        }
    }
    // The partial file goes with the pending file; the old one stays.
    if (cancelRequested(options.progress)) {
        options.progress->cancelled();
        return cancelledByOperator();
    }
    if (const QString failure = file.finish(); !failure.isEmpty()) {
        return writeFailure(gxdf_status::kOpenFailed, options.filePath, failure);
    }
    return {};
}

Expected<void> exportTransferFile(const TransferOptions& options) {
    const QString target = toHostPath(options.filePath);
    const QFileInfo existing(target);
    // A target that does not exist yet passes; a folder or a read-only file is refused before any
    // table is read.
    if (existing.exists() && (!existing.isFile() || !existing.isWritable())) {
        return writeFailure(gxdf_status::kNotFound, options.filePath);
    }
    PendingTransferFile file(target);
    if (Expected<void> written = exportTablesTo(file, options); !written) {
        return written;
    }
    // Told before the file takes its name: only the returned value says whether the export
    // succeeded.
    if (options.progress != nullptr) {
        options.progress->finished();
    }
    if (const QString failure = file.putInPlace(); !failure.isEmpty()) {
        return writeFailure(gxdf_status::kOpenFailed, options.filePath, failure);
    }
    return {};
}

}  // namespace nuvrel
