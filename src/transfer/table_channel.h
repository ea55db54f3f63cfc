#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <span>

#include "data/access/cs_status.h"
#include "data/library/bound_value.h"
#include "transfer/transfer_fields.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

class TransferProgress;

// The rows of one of the three tables, in the order of its key, as a channel reads them.
class TableRows {
public:
    virtual ~TableRows() = default;

    // Moves to the next row; false after the last.
    virtual bool fetch() = 0;
    // The current row's values, column by column in the file's order.
    virtual void values(std::span<BoundValue> row) = 0;
    // The current row's field through the general renderings, for a value the direct ones
    // leave; untransferable says why the file cannot carry it (texts only), empty when it can.
    virtual QString renderedField(std::size_t column, QString& untransferable) = 0;
    // "1/PARAM": the current row's key columns, as messages name a row.
    virtual QString key() = 0;
};

// A write the database refused, as the channel hands it to the transfer, which decides what to
// tell: the data layer's status (cs_status), the step, the table and the file's line.
struct RefusedWrite {
    enum class Step { Holding, Emptying, Inserting, Committing };

    short status = 0;
    Step step = Step::Committing;
    QString table;
    // 0 where the step has no line: all but Inserting, and the rows a bulk path moves together.
    long line = 0;
};
// Nothing when the write went through.
using WriteResult = std::optional<RefusedWrite>;

// Holds one state of the three tables for the reads made while it lives.
class HeldState {
public:
    virtual ~HeldState() = default;
};

// How the transfer reaches the three tables: through the data library (every data source), or
// through a database's own client library where it has one.
class TableChannel {
public:
    enum class Kind { DataLibrary, Sqlite, PostgreSql };

    virtual ~TableChannel() = default;

    virtual Kind kind() const = 0;

    // From here until the answer is gone, reads see one state of the three tables; a wait for
    // another's lock is told to progress and stops at its cancellation.
    virtual std::unique_ptr<HeldState> holdState(TransferProgress* progress) = 0;
    // The table's rows; a wait for a lock is told to onLockWait.
    virtual std::unique_ptr<TableRows> rows(const TransferTable& table,
                                            const LockWaitObserver& onLockWait) = 0;

    // The import's writes: one transaction from the first holdTable() to commit() or
    // rollBack(), whose reads (the backup) see what it replaces. A status of the data layer
    // other than success (a duplicate key, a lock waited out in vain, a foreign key) comes back
    // as a value; a failure the layer cannot classify raises RuntimeError, as the data library
    // does. A wait for a lock is told to onLockWait. line is the row's line in the file.
    virtual WriteResult holdTable(const TransferTable& table,
                                  const LockWaitObserver& onLockWait) = 0;
    virtual WriteResult emptyTable(const TransferTable& table,
                                   const LockWaitObserver& onLockWait) = 0;
    virtual WriteResult insertRow(const TransferTable& table, long line,
                                  std::span<const FieldValue> values,
                                  const LockWaitObserver& onLockWait) = 0;
    virtual WriteResult commit(const LockWaitObserver& onLockWait) = 0;
    // The file holds no key of the table twice: a bulk path may store its rows as they come,
    // with no later line of a key to leave out. Said before the table's first row.
    virtual void expectDistinctKeys(const TransferTable& /*table*/) {}
    virtual void rollBack() = 0;
};

// The channel through the data library's open connection.
std::unique_ptr<TableChannel> dataLibraryChannel();

// The channel the transfer takes to the open database: SQLite's or PostgreSQL's own library for
// a data source of theirs, the data library for every other one, whenever the server's library
// cannot log in, and whenever BulkPath=odbc says so.
std::unique_ptr<TableChannel> openTableChannel();

// The write's result from the data layer's status.
WriteResult writeResult(short status, RefusedWrite::Step step, const TransferTable& table,
                        long line = 0);
// The commit's, which is of no one table.
WriteResult commitResult(short status);

}  // namespace nuvrel
