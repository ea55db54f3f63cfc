#pragma once

#include <QString>
#include <vector>

#include "transfer/compared_row.h"
#include "transfer/transfer_options.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

// A column of a row, as the file carries it: the database's value as the export writes it, and
// the value the import would store for the file's field, written back the same way.
struct ColumnChange {
    const TransferColumn* column = nullptr;
    QString oldValue;  // empty for a row only in the file
    QString newValue;  // empty for a row only in the database
};

// A row the import would add, remove or change, by its key. Both sides are kept as compact as
// their rendering allows; the values come out as texts on request.
struct RowDifference {
    enum class Kind { Added, Removed, Changed };
    Kind kind = Kind::Changed;
    const TransferTable* table = nullptr;
    long line = 0;                    // of the file; 0 for a row only in the database
    ComparedRow oldRow;               // the database's; empty for a row only in the file
    ComparedRow newRow;               // the file's; empty for a row only in the database
    std::vector<int> changedColumns;  // Changed: indexes into table->columns

    // "1/PARAM".
    QString key() const;
    // Changed: the columns that differ; Added and Removed: every column of the table.
    std::vector<ColumnChange> columns() const;
};

// One table's rows by what the import would do with them.
struct TableDiffCounts {
    const TransferTable* table = nullptr;
    long added = 0;
    long removed = 0;
    long changed = 0;
    long unchanged = 0;

    long differences() const { return added + removed + changed; }
};

// A line of the file that the import leaves out.
struct IgnoredLine {
    long line = 0;
    QString table;
    QString key;  // empty for a table the import does not know
    QString why;
};

// What importing the file would change in the three tables, found without changing anything.
struct TransferDiff {
    // Why nothing was compared: the file cannot be read, or the import would refuse it.
    QString refusal;
    bool cancelled = false;
    std::vector<TableDiffCounts> tables;  // DSER, GOBJ, FMSG
    // By table; within one, the rows to change or remove in the database's key order, then the
    // rows to add in the file's order.
    std::vector<RowDifference> rows;
    std::vector<IgnoredLine> ignoredLines;  // by line

    bool compared() const { return refusal.isEmpty() && !cancelled; }
    bool hasDifferences() const { return !rows.empty(); }
};

// Reads the file as the import would and the three tables as the export would, and matches their
// rows by key. Memory grows with the differing rows, and by 24 bytes per line of the file; the
// database's rows stream past. A database failure raises its run-time error.
TransferDiff diffTransferFile(const TransferOptions& options);

}  // namespace nuvrel
