/*
 * Reads the key columns and description of each transfer table and streams them to a sink.
 * readTableListing holds one snapshot over the whole run and calls listTable per table, which
 * announces the heading, declares the cursor, passes on each row as trimmed texts and ends with
 * the row count. The column list built first, keys before description, sets the order of the
 * headings, the SELECT, the bindings and the fields alike.
 */
#include "transfer/table_listing.h"

#include <vector>

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/access/declared_statement.h"
#include "data/library/data_library.h"
#include "runtime/string_functions.h"
#include "transfer/table_snapshot.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

namespace {

const QString kProgram = QStringLiteral("PUTILNUVREL");
constexpr short kFetchSize = 100;
// The column that says what a row is, after the keys; the same place in the three tables.
constexpr int kDescriptionColumn = 2;
// Numbers and dates read as texts need no more.
constexpr short kNumberWidth = 40;

// Borrows everything: table and columns point into the entry readTableListing is looping over, so
// a ListedTable must not outlive that pass of the loop.
struct ListedTable {
    const TransferTable* table;
    const char* statementName;
    std::vector<const TransferColumn*> columns;
};

// The keys must come first: selectSql takes its ORDER BY from the front of this list.
std::vector<const TransferColumn*> listedColumns(const TransferTable& table) {
    std::vector<const TransferColumn*> columns;
    for (const int key : table.keyColumns) {
        columns.push_back(&table.columns[static_cast<std::size_t>(key)]);
    }
    columns.push_back(&table.columns[kDescriptionColumn]);
    return columns;
}

QString selectSql(const TransferTable& table, const std::vector<const TransferColumn*>& columns) {
    QStringList selected;
    for (const TransferColumn* column : columns) {
        selected.append(QLatin1Char('[') + QLatin1String(column->name) + QLatin1Char(']'));
    }
    // With two keys and the selected columns [A], [B], [C], the first two names become ORDER BY
    // [A], [B].
    const QStringList keys = selected.mid(0, static_cast<qsizetype>(table.keyColumns.size()));
    return QStringLiteral("SELECT %1 FROM [%2] WITH (NOLOCK) ORDER BY %3")
        .arg(selected.join(QStringLiteral(", ")), QLatin1String(table.name),
             keys.join(QStringLiteral(", ")));
}

short declaredListing(const ListedTable& listed) {
    return declaredStatement(kProgram, QLatin1String(listed.statementName), statement_kind::kCursor,
                             selectSql(*listed.table, listed.columns), [&](short id) {
                                 GX_DB_Set_StmtFetchSize(id, kFetchSize);
                                 for (std::size_t i = 0; i < listed.columns.size(); ++i) {
                                     const TransferColumn& column = *listed.columns[i];
                                     const short width = column.kind == FieldKind::Text
                                                             ? static_cast<short>(column.width)
                                                             : kNumberWidth;
                                     // Numbers and dates are bound as characters too, because
                                     // listTable reads every column with GX_DB_GetColStr.
                                     // Statement columns count from 1, the vector from 0.
                                     GX_DB_BindColChar(id, static_cast<short>(i + 1), width);
                                 }
                             });
}

// The most characters a key column's values can have: a number the whole range of its type,
// even where the transfer file holds fewer digits.
ListingKeySize keySize(const TransferColumn& column) {
    switch (column.kind) {
        case FieldKind::Text:
            return {column.width, false};
        case FieldKind::Short:
            return {6, true};  // -32768
        case FieldKind::Long:
            return {11, true};  // -2147483648
        default:
            return {column.length, true};
    }
}

void listTable(const ListedTable& listed, ListingSink& sink) {
    ListingTable heading{QLatin1String(listed.table->name), {}, {}};
    for (const TransferColumn* column : listed.columns) {
        heading.headings.append(QLatin1String(column->name));
    }
    for (const int key : listed.table->keyColumns) {
        const TransferColumn& column = listed.table->columns[static_cast<std::size_t>(key)];
        heading.keys.append(keySize(column));
    }
    sink.beginTable(heading);
    const short id = declaredListing(listed);
    long rows = 0;
    QStringList fields;
    short err = repeatWhileRetry([&] { return GX_DB_StmtFetchFirst(id); }, kProgram);
    while (err != cs_status::kNoMoreRows) {
        fields.clear();
        for (std::size_t i = 0; i < listed.columns.size(); ++i) {
            QString value;
            qint32 indicator = 0;
            GX_DB_GetColStr(id, static_cast<short>(i + 1), value, indicator);
            fields.append(trimmedSpaces(value));
        }
        // The same list is cleared and refilled for the next row, so a sink that keeps a row must
        // copy it.
        sink.row(fields);
        ++rows;
        err = repeatWhileRetry([&] { return GX_DB_StmtFetchNext(id); }, kProgram);
    }
    // Comes after the last fetch, as the loop still needs the cursor until kNoMoreRows.
    GxCheck(GX_DB_SetClosable(id), csState().GxConnId, QString(), kProgram, kSqlServerDbms);
    sink.endTable(rows);
}

}  // namespace

void readTableListing(ListingSink& sink) {
    // Statement names of the program's own, beside the transfer's P21502 … P215010.
    const char* const statementNames[] = {"P21520", "P21521", "P21522"};
    // Must stand before the first SELECT and live to the end of the function, so that the three
    // tables are read as one state. It also makes the connection; with a null progress, lock waits
    // have nobody to be told to.
    const TableSnapshot snapshot(nullptr);
    std::size_t index = 0;
    for (const TransferTable& table : transferTables()) {
        // Each table takes the next statement name, so transferTables() must not hold more tables
        // than the array has names.
        listTable({&table, statementNames[index++], listedColumns(table)}, sink);
    }
}

}  // namespace nuvrel
