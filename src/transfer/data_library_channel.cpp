/*
 * Carries the table transfer over the data library, on the connection that csState() describes. A
 * reader steps through a declared SELECT, while each write declares its statement, executes it and
 * turns the status into a WriteResult that names the step and the table. Waits for locks go
 * through repeatWhileRetry with the caller's observer. Parameters are described while the
 * statement is being declared and given their values afterwards, so both steps must use the same
 * parameter numbers.
 */
#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/access/cs_values.h"
#include "data/access/declared_statement.h"
#include "data/library/data_library.h"
#include "transfer/table_channel.h"
#include "transfer/table_select.h"
#include "transfer/table_snapshot.h"

namespace nuvrel {

namespace {

const QString kProgram = QStringLiteral("PUTILNUVREL");
// Rows an INSERT sends together where the database leaves out duplicate keys by itself; the
// parameters of one statement (17 a row at most) stay well within what the drivers describe.
constexpr short kInsertBatchRows = 200;

class DataLibraryRows final : public TableRows {
public:
    // The table is kept by reference and must outlive the reader. The SELECT is declared here, but
    // nothing is fetched until the first fetch().
    DataLibraryRows(const TransferTable& table, LockWaitObserver onLockWait)
        : table_(table), id_(declaredSelect(table)), onLockWait_(std::move(onLockWait)) {}
    // The read cursor is let go quietly: the rows were read, or a failure is already on its way.
    ~DataLibraryRows() override {
        GxMapOnly(GX_DB_SetClosable(id_), csState().GxConnId, QString(), kProgram, kSqlServerDbms);
    }
    DataLibraryRows(const DataLibraryRows&) = delete;
    DataLibraryRows& operator=(const DataLibraryRows&) = delete;

    // started_ changes only after the repeats are over, so a first fetch that has to be tried
    // again is still made as a first fetch.
    bool fetch() override {
        const short status = repeatWhileRetry(
            [this] { return started_ ? GX_DB_StmtFetchNext(id_) : GX_DB_StmtFetchFirst(id_); },
            kProgram, onLockWait_);
        started_ = true;
        return status != cs_status::kNoMoreRows;
    }

    void values(std::span<BoundValue> row) override { currentRowValues(id_, row); }

    QString renderedField(std::size_t column, QString& untransferable) override {
        // Columns count from 0 here and from 1 in the library: column 0 is asked for as 1.
        return nuvrel::renderedField(id_, static_cast<short>(column + 1), table_.columns[column],
                                     untransferable);
    }

    QString key() override { return keyOfCurrentRow(id_, table_); }

private:
    const TransferTable& table_;
    short id_;
    LockWaitObserver onLockWait_;
    bool started_ = false;
};

// The default empty bind serves statements without parameters, such as the DELETE that empties a
// table.
short declared(const char* name, const QString& sql, const std::function<void(short)>& bind = {}) {
    return declaredStatement(kProgram, QLatin1String(name), statement_kind::kUpdate, sql, bind);
}

short execute(short id, const LockWaitObserver& onLockWait) {
    const short err = repeatWhileRetry([&] { return GX_DB_StmtExecute(id); }, kProgram, onLockWait);
    // The statement's own status is already in err, so marking it closable does not change what
    // the caller gets.
    GxCheck(GX_DB_SetClosable(id), csState().GxConnId, QString(), kProgram, kSqlServerDbms);
    return err;
}

// The number comes from the column and not from its place in the list, so the file's order of
// fields need not be that of the INSERT's parameters. setParameters() relies on the same numbers
// and kinds.
void bindParameters(short id, const TransferTable& table) {
    for (const TransferColumn& column : table.columns) {
        const auto parameter = static_cast<short>(column.parameter);
        switch (column.kind) {
            case FieldKind::Short:
                GX_DB_BindParmShort(id, parameter, static_cast<short>(column.digits));
                break;
            case FieldKind::Long:
                GX_DB_BindParmLong(id, parameter, static_cast<short>(column.digits));
                break;
            case FieldKind::Decimal:
                GX_DB_BindParmDouble(id, parameter, static_cast<short>(column.digits),
                                     static_cast<short>(column.decimals));
                break;
            case FieldKind::Text:
                GX_DB_BindParmCharEx(
                    id, parameter,
                    column.fixedText ? TextParameter::Fixed : TextParameter::Variable,
                    static_cast<short>(column.width));
                break;
            case FieldKind::DateTime:
                GX_DB_BindParmDateTime(id, parameter);
                break;
            case FieldKind::Date:
                GX_DB_BindParmDate(id, parameter);
                break;
        }
    }
}

// The values are matched to the columns by position, so there must be at least one for each
// column; a longer span's extra values are ignored.
void setParameters(short id, const TransferTable& table, std::span<const FieldValue> values) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const TransferColumn& column = table.columns[i];
        const FieldValue& value = values[i];
        const auto parameter = static_cast<short>(column.parameter);
        switch (column.kind) {
            case FieldKind::Short:
                // The cast keeps 16 bits, so the value must already lie within -32768 to 32767;
                // the Long case below needs one that fits 32 bits.
                GX_DB_SetInt(id, parameter, static_cast<short>(value.integer));
                break;
            case FieldKind::Long:
                GX_DB_SetLong(id, parameter, static_cast<qint32>(value.integer));
                break;
            case FieldKind::Decimal:
                GX_DB_SetDouble(id, parameter, value.decimal.toDouble());
                break;
            case FieldKind::Text:
                // The length is twice the number of UTF-16 units, that is, their size in bytes: 10
                // for a text of five units.
                GX_DB_SetStr(id, parameter, value.text, static_cast<int>(2 * value.text.size()));
                break;
            case FieldKind::DateTime:
                GxSetParmDateTime(id, parameter, value.date, 0);
                break;
            case FieldKind::Date:
                GxSetParmDate(id, parameter, value.date, 0);
                break;
        }
    }
}

// Ties the snapshot to the handle the caller owns: it is created with the handle and destroyed
// with it.
class SnapshotHeld final : public HeldState {
public:
    explicit SnapshotHeld(TransferProgress* progress) : snapshot_(progress) {}

private:
    TableSnapshot snapshot_;
};

class DataLibraryChannel final : public TableChannel {
public:
    Kind kind() const override { return Kind::DataLibrary; }

    std::unique_ptr<HeldState> holdState(TransferProgress* progress) override {
        return std::make_unique<SnapshotHeld>(progress);
    }

    std::unique_ptr<TableRows> rows(const TransferTable& table,
                                    const LockWaitObserver& onLockWait) override {
        return std::make_unique<DataLibraryRows>(table, onLockWait);
    }

    WriteResult holdTable(const TransferTable& table, const LockWaitObserver& onLockWait) override {
        // Connecting comes first because the lock below names its connection by the id in
        // csState().
        GxCsConnect();
        const QString name = QLatin1String(table.name);
        return writeResult(
            repeatWhileRetry([&] { return GX_DB_LockTable(csState().GxConnId, name); }, kProgram,
                             onLockWait),
            RefusedWrite::Step::Holding, table);
    }

    WriteResult emptyTable(const TransferTable& table,
                           const LockWaitObserver& onLockWait) override {
        return writeResult(execute(declared(table.deleteName, table.deleteSql), onLockWait),
                           RefusedWrite::Step::Emptying, table);
    }

    WriteResult insertRow(const TransferTable& table, long line, std::span<const FieldValue> values,
                          const LockWaitObserver& onLockWait) override {
        // The statement is asked for again with every row. The callback describes the parameters
        // and sets the batch size before setParameters() fills in this row's values.
        const short id = declared(table.insertName, table.insertSql, [&](short declaredId) {
            bindParameters(declaredId, table);
            // With at most 17 parameters a row, a full batch of 200 rows comes to 3400.
            GX_DB_Set_StmtBatchSize(declaredId, kInsertBatchRows);
        });
        setParameters(id, table, values);
        // The line number is not stored in the table; it goes along so that a refused row can be
        // reported by its line in the file.
        return writeResult(execute(id, onLockWait), RefusedWrite::Step::Inserting, table, line);
    }

    WriteResult commit(const LockWaitObserver& onLockWait) override {
        return commitResult(repeatWhileRetry([] { return GX_DB_ConnCommit(csState().GxConnId); },
                                             kProgram, onLockWait));
    }

    void rollBack() override {
        const CsState& state = csState();
        // Without an open connection there is nothing to undo, so this may be called after a
        // failure that came before connecting; an id of -1 is treated as no connection.
        if (state.GxCsConnected && state.GxConnId != -1) {
            GX_DB_ConnRollback(state.GxConnId);
        }
    }
};

}  // namespace

// Each call makes a new channel object, but all of them work on the one connection in csState(),
// so they share its transaction.
std::unique_ptr<TableChannel> dataLibraryChannel() {
    return std::make_unique<DataLibraryChannel>();
}

}  // namespace nuvrel
