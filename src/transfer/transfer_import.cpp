#include "transfer/transfer_import.h"

#include <optional>
#include <span>
#include <vector>

#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "platform/host_path.h"
#include "platform/runtime_error.h"
#include "runtime/gxdf.h"
#include "runtime/string_functions.h"
#include "transfer/table_channel.h"
#include "transfer/transfer_backup.h"
#include "transfer/transfer_file_reader.h"
#include "transfer/transfer_messages.h"
#include "transfer/transfer_progress.h"

namespace nuvrel {

namespace {

Failure problemFailure(const TransferLine& line, const FieldNote& problem, const QString& path) {
    QString where =
        QStringLiteral("Erro na linha %1 do arquivo %2").arg(line.number).arg(path.trimmed());
    if (problem.column != nullptr) {
        where += QStringLiteral(": tabela %1, campo %2, valor \"%3\"")
                     .arg(line.tableName, QLatin1String(problem.column->name), problem.value);
    }
    return Failure(Failure::Kind::Data,
                   where + QStringLiteral(": %1. Nenhuma tabela foi alterada.").arg(problem.why),
                   toHostPath(path.trimmed()));
}

const QString kReadingFile = QStringLiteral("Lendo o arquivo");

// Whether each table's lines come in the strict order of their keys, so that no key comes twice:
// numbers by value, texts by their characters without the trailing blanks a CHAR column ignores
// (two keys this order tells apart are two keys for the database too).
class KeyOrder {
public:
    void see(const TransferLine& line) {
        const auto index = static_cast<std::size_t>(line.table - transferTables().data());
        Table& table = tables_[index];
        if (!table.increasing) {
            return;
        }
        // Built in the buffer of the key before last: no allocation per line once it has room.
        std::vector<KeyPart>& key = table.next;
        key.clear();
        for (const int column : line.table->keyColumns) {
            const FieldValue& value = line.values[static_cast<std::size_t>(column)];
            key.push_back(line.table->columns[static_cast<std::size_t>(column)].kind ==
                                  FieldKind::Text
                              ? KeyPart{0, trimmedRight(value.text)}
                              : KeyPart{value.integer, {}});
        }
        table.increasing = table.last.empty() || table.last < key;
        std::swap(table.last, table.next);
    }

    // The tables whose keys came in strict order.
    std::vector<const TransferTable*> distinct() const {
        std::vector<const TransferTable*> tables;
        for (std::size_t index = 0; index < tables_.size(); ++index) {
            if (tables_[index].increasing) {
                tables.push_back(&transferTables()[index]);
            }
        }
        return tables;
    }

private:
    using KeyPart = std::pair<qint64, QString>;
    struct Table {
        std::vector<KeyPart> last;
        std::vector<KeyPart> next;
        bool increasing = true;
    };

    std::vector<Table> tables_ = std::vector<Table>(transferTables().size());
};

// Reads the whole file first: a file that cannot be read to its end, holds no line of the three
// tables or a value that cannot be stored stops the import before anything changes. Answers
// the number of lines read, or why not (the progress was told of a cancellation); keys hears the
// tables' lines.
Expected<long> everyLineFits(TransferFileReader& file, const TransferOptions& options,
                             KeyOrder& keys) {
    const QString& path = options.filePath;
    std::optional<Failure> misfit;
    const TransferFileSummary summary = file.readLines([&](const TransferLine& line) {
        if (cancelRequested(options.progress)) {
            return false;
        }
        if (options.progress != nullptr) {
            options.progress->rowsDone(kReadingFile, line.number);
        }
        if (!line.problems.empty()) {
            misfit = problemFailure(line, line.problems.front(), path);
            return false;
        }
        if (line.table != nullptr) {
            keys.see(line);
        }
        return true;
    });
    if (cancelRequested(options.progress)) {
        options.progress->cancelled();
        return cancelledByOperator();
    }
    if (misfit) {
        return std::move(*misfit);
    }
    if (summary.status != 0) {
        return readFailure(summary.status, path);
    }
    if (summary.tableLines == 0) {
        return Failure(Failure::Kind::Data, noTableLinesMessage(path), toHostPath(path.trimmed()));
    }
    return summary.lines;
}

// Holds the three tables from here to the commit (others may still read them): a second import
// waits for this one and then replaces its rows, instead of mixing two files. On SQLite this is
// the database's write lock, so that the backup read next is what the import replaces.
WriteResult holdTables(TableChannel& channel, const TransferOptions& options) {
    for (const TransferTable& table : transferTables()) {
        if (WriteResult refused = channel.holdTable(
                table, lockWaitReporter(options.progress, {QLatin1String(table.name)}))) {
            return refused;
        }
        if (cancelRequested(options.progress)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool leavesTheLineOut(short status) {
    return status == cs_status::kDuplicateKey || status == cs_status::kDuplicateKeyUdk;
}

WriteResult emptyTables(TableChannel& channel, const TransferOptions& options) {
    for (const TransferTable& table : transferTables()) {
        if (WriteResult refused = channel.emptyTable(
                table, lockWaitReporter(options.progress, {QLatin1String(table.name)}))) {
            return refused;
        }
    }
    return std::nullopt;
}

Failure refusedFailure(const RefusedWrite& refused, const QString& path) {
    QString where;
    switch (refused.step) {
        case RefusedWrite::Step::Holding:
            where = QStringLiteral("o bloqueio da tabela %1").arg(refused.table);
            break;
        case RefusedWrite::Step::Emptying:
            where = QStringLiteral("o esvaziamento da tabela %1").arg(refused.table);
            break;
        case RefusedWrite::Step::Inserting:
            where = refused.line > 0 ? QStringLiteral("a linha %1 do arquivo %2 (tabela %3)")
                                           .arg(refused.line)
                                           .arg(path.trimmed(), refused.table)
                                     : QStringLiteral("as linhas da tabela %1").arg(refused.table);
            break;
        case RefusedWrite::Step::Committing:
            where = QStringLiteral("a gravação das tabelas");
            break;
    }
    return Failure(Failure::Kind::Database,
                   QStringLiteral("Erro: o banco de dados recusou %1 (status %2). Nenhuma tabela "
                                  "foi alterada.")
                       .arg(where)
                       .arg(refused.status),
                   {}, refused.status);
}

// Answers the lines read, which the caller compares with the first pass.
TransferFileSummary insertLines(TableChannel& channel, TransferFileReader& file,
                                const TransferOptions& options, WriteResult& refused) {
    long rows = 0;
    // Per table, in the order of transferTables(): counted by position, named once at the end.
    const std::span<const TransferTable> tables = transferTables();
    std::vector<long> rowsOfTable(tables.size(), 0);
    // Made once per table, not once per line.
    std::vector<LockWaitObserver> lockWaitOf;
    for (const TransferTable& table : tables) {
        lockWaitOf.push_back(lockWaitReporter(options.progress, {QLatin1String(table.name)}));
    }
    const TransferFileSummary summary = file.readLines([&](const TransferLine& line) {
        if (cancelRequested(options.progress)) {
            return false;
        }
        if (line.table == nullptr) {
            return true;
        }
        // A key that already exists (status 1) leaves the line out, without a message; any other
        // status the data layer hands back (a foreign key, say) stops the import.
        const auto index = static_cast<std::size_t>(line.table - tables.data());
        WriteResult written =
            channel.insertRow(*line.table, line.number, line.values, lockWaitOf[index]);
        if (cancelRequested(options.progress)) {
            return false;
        }
        // Only the line's own key, already stored, leaves it out; a refusal of rows sent
        // before it stops the import whatever its status.
        if (written && !(written->line == line.number && leavesTheLineOut(written->status))) {
            refused = std::move(written);
            return false;
        }
        ++rowsOfTable[index];
        if (options.progress != nullptr) {
            options.progress->rowsDone(line.tableName, ++rows);
        }
        return true;
    });
    if (options.rowCounts != nullptr) {
        for (std::size_t index = 0; index < tables.size(); ++index) {
            (*options.rowCounts)[QLatin1String(tables[index].name)] = rowsOfTable[index];
        }
    }
    return summary;
}

QStringList allTableNames() {
    QStringList names;
    for (const TransferTable& table : transferTables()) {
        names.append(QLatin1String(table.name));
    }
    return names;
}

// Empties the tables, stores the file's lines and commits; answers what stopped it, if anything
// did (the operator's cancellation or a failure), with the rows it changed still to be rolled
// back.
Expected<void> replaceRows(TableChannel& channel, TransferFileReader& file, long checkedLines,
                           const TransferOptions& options) {
    const QString& path = options.filePath;
    const WriteResult emptied = emptyTables(channel, options);
    if (cancelRequested(options.progress)) {
        return cancelledByOperator();
    }
    if (emptied) {
        return refusedFailure(*emptied, path);
    }
    WriteResult refused;
    const TransferFileSummary inserted = insertLines(channel, file, options, refused);
    if (cancelRequested(options.progress)) {
        return cancelledByOperator();
    }
    if (refused) {
        return refusedFailure(*refused, path);
    }
    if (inserted.status != 0 || inserted.lines != checkedLines) {
        return readFailure(inserted.status != 0 ? inserted.status : gxdf_status::kReadFailed, path);
    }
    if (const WriteResult committed =
            channel.commit(lockWaitReporter(options.progress, allTableNames()))) {
        if (cancelRequested(options.progress)) {
            return cancelledByOperator();
        }
        return refusedFailure(*committed, path);
    }
    return {};
}

// "Operação concluída!!!", then where the old rows were kept.
QString doneMessage(PendingBackup& backup) {
    QString failure;
    const std::optional<QString> kept = backup.keep(failure);
    if (!kept) {
        return kTransferDone +
               QStringLiteral("\nA cópia das tabelas antes da importação não pôde ser guardada: ") +
               failure;
    }
    if (kept->isEmpty()) {
        return kTransferDone;
    }
    return kTransferDone + QLatin1Char('\n') + kBackupKeptAs + *kept;
}

}  // namespace

Expected<QString> importTransferFile(const TransferOptions& options) {
    // Both passes read the one file opened here.
    TransferFileReader file(toHostPath(options.filePath));
    KeyOrder keys;
    Expected<long> lines = everyLineFits(file, options, keys);
    if (!lines) {
        return std::move(lines.error());
    }
    if (options.progress != nullptr) {
        options.progress->fileChecked(*lines);
    }
    // One transaction: the tables are emptied and filled together, or not at all. A backup not
    // kept goes with its pending file.
    QString done;
    const std::unique_ptr<TableChannel> channel = openTableChannel();
    for (const TransferTable* table : keys.distinct()) {
        channel->expectDistinctKeys(*table);
    }
    // The backup reads within the import's transaction.
    TransferOptions withinImport = options;
    withinImport.channel = channel.get();
    try {
        const WriteResult held = holdTables(*channel, options);
        if (cancelRequested(options.progress)) {
            channel->rollBack();
            options.progress->cancelled();
            return cancelledByOperator();
        }
        if (held) {
            channel->rollBack();
            return refusedFailure(*held, options.filePath);
        }
        // The old rows are kept first, inside the transaction: without them nothing changes.
        Expected<PendingBackup> backup = backUpTables(withinImport);
        if (!backup) {
            channel->rollBack();
            return std::move(backup.error());
        }
        if (Expected<void> replaced = replaceRows(*channel, file, *lines, options); !replaced) {
            channel->rollBack();
            if (replaced.error().cancelled()) {
                options.progress->cancelled();
            }
            return std::move(replaced.error());
        }
        done = doneMessage(*backup);
    } catch (const RuntimeError&) {
        channel->rollBack();
        throw;
    }
    removeOldBackups(options.backedUpFile());
    if (options.progress != nullptr) {
        options.progress->finished();
    }
    return done;
}

}  // namespace nuvrel
