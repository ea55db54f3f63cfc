/*
 * Carries a statement from its SQL and bindings through ODBC to the rows and values its callers
 * read. The setters only record what is wanted and clear prepared_ or drop the full batch's
 * handle; the next run builds the handle again. Columns must be bound before that run, because
 * prepare sizes their buffers, while parameters are staged and bound at each single-row run. Rows
 * come in blocks that the driver writes into the columns' buffers, and currentRow_ and
 * rowsFetched_ tell the column readers which element to take. Batched INSERTs skip this path:
 * their values gather in batchSlots_ until flushBatch sends them as one statement.
 */
#include "data/library/statement.h"

#include <cstring>

#include "runtime/date_text.h"

namespace nuvrel::db {

namespace {

// The C type the driver converts a column to. It must agree with elementSize, which gives the room
// for one such value; both date kinds arrive as a full timestamp structure.
SQLSMALLINT cTypeOf(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Short:
            return SQL_C_SSHORT;
        case ColumnKind::Long:
            return SQL_C_SLONG;
        case ColumnKind::Double:
            return SQL_C_DOUBLE;
        case ColumnKind::Date:
        case ColumnKind::DateTime:
            return SQL_C_TYPE_TIMESTAMP;
        case ColumnKind::Text:
            break;
    }
    return SQL_C_WCHAR;
}

}  // namespace

Statement::Statement(short id, Connection& connection, QString name, short kind)
    : id_(id), connection_(connection), name_(std::move(name)), kind_(kind) {}

// Batching is decided by asking for a one-row version of the multi-row INSERT: an empty answer
// means that this SQL cannot be batched in this dialect. The full batch's handle goes too, since
// it was prepared from the earlier SQL.
void Statement::setSql(const QString& sql) {
    sql_ = sql;
    nativeSql_ = odbc::rewriteSql(sql_, connection_.dialect());
    batchable_ =
        kind_ == statement_kind::kUpdate &&
        !odbc::multiRowInsertIgnoringDuplicates(nativeSql_, 1, connection_.dialect()).isEmpty();
    prepared_ = false;
    fullBatch_.reset();
}

// A full batch's SQL has a fixed number of rows, so a new size needs a new handle. Rows already
// queued stay: with 5 queued and the size cut from 10 to 3, the next execute makes 6 and sends
// them all through a partial handle.
void Statement::setBatchSize(int rows) {
    batchSize_ = rows;
    fullBatch_.reset();
}

// The block size is a statement attribute that prepare sets, and the column buffers are sized by
// it, so a change takes both through prepare again.
void Statement::setFetchSize(int rows) {
    fetchSize_ = std::max(rows, 1);
    prepared_ = false;
}

// Columns count from 1 and may be declared in any order: declaring column 3 first creates 1 and 2
// as texts of width 0, which are bound as well until they get their own kind. Memory is allocated
// later, in bindColumns.
void Statement::bindColumn(int column, ColumnKind kind, int width) {
    if (column < 1) {
        return;
    }
    if (static_cast<std::size_t>(column) > columns_.size()) {
        columns_.resize(column);
    }
    columns_[column - 1].kind = kind;
    columns_[column - 1].width = std::max(width, 0);
    prepared_ = false;
}

// Leaves prepared_ alone, unlike bindColumn, because run binds the parameters afresh at each
// single-row execute. A value set earlier stays in place.
void Statement::bindParameter(int parameter, ParameterKind kind, int digits, int decimals) {
    if (parameter < 1) {
        return;
    }
    if (static_cast<std::size_t>(parameter) > parameters_.size()) {
        parameters_.resize(parameter);
    }
    Parameter& bound = parameters_[parameter - 1];
    bound.kind = kind;
    bound.digits = digits;
    bound.decimals = decimals;
}

// Fills all three numeric fields, so that the value is there whichever numeric kind was bound and
// parameterDouble can read it back. It must fit the bound kind: 70000 fits longValue, but
// shortValue would keep only 4464.
short Statement::setParameter(int parameter, qint64 value) {
    if (parameter < 1 || static_cast<std::size_t>(parameter) > parameters_.size()) {
        return db_status::kError;
    }
    Parameter& bound = parameters_[parameter - 1];
    bound.shortValue = static_cast<SQLSMALLINT>(value);
    bound.longValue = static_cast<SQLINTEGER>(value);
    bound.doubleValue = static_cast<double>(value);
    bound.isSet = true;
    return db_status::kOk;
}

short Statement::setParameter(int parameter, double value) {
    if (parameter < 1 || static_cast<std::size_t>(parameter) > parameters_.size()) {
        return db_status::kError;
    }
    Parameter& bound = parameters_[parameter - 1];
    bound.doubleValue = value;
    bound.isSet = true;
    return db_status::kOk;
}

short Statement::setParameter(int parameter, const QString& text) {
    if (parameter < 1 || static_cast<std::size_t>(parameter) > parameters_.size()) {
        return db_status::kError;
    }
    Parameter& bound = parameters_[parameter - 1];
    bound.text = text;
    bound.isSet = true;
    return db_status::kOk;
}

short Statement::parameterText(int parameter, QString& text) const {
    if (parameter < 1 || static_cast<std::size_t>(parameter) > parameters_.size()) {
        return db_status::kError;
    }
    text = parameters_[parameter - 1].text;
    return db_status::kOk;
}

short Statement::parameterDouble(int parameter, double& value) const {
    if (parameter < 1 || static_cast<std::size_t>(parameter) > parameters_.size()) {
        return db_status::kError;
    }
    value = parameters_[parameter - 1].doubleValue;
    return db_status::kOk;
}

// Must run while the handle still exists, since the diagnostics are read from it: prepare calls
// this first and resets the handle afterwards.
short Statement::failure(const odbc::Handle& handle) {
    connection_.recordErrors(handle);
    return db_status::kError;
}

// prepared_ means that handle_ has its attributes set and its columns bound, even for a cursor or
// call whose SQL was not sent to be prepared. After a failure it stays false, so the next run
// starts over with a new handle.
bool Statement::prepare() {
    if (prepared_) {
        return true;
    }
    handle_ = connection_.newStatementHandle();
    if (!handle_.isValid()) {
        return false;
    }
    // The new handle has no result open, whatever the one it replaces had.
    cursorOpen_ = false;
    // A procedure call may answer rows as a cursor does.
    if (kind_ != statement_kind::kUpdate && !setRowArray()) {
        failure(handle_);
        handle_.reset();
        return false;
    }
    // A cursor or a call runs once per use and is sent as it is: preparing it makes some drivers
    // (SQLite's) hold the whole result in memory. INSERTs and DELETEs, run again and again, are
    // prepared once.
    const bool prepareNow = kind_ == statement_kind::kUpdate;
    // Columns are bound last because bindColumns needs the block size that setRowArray settled. An
    // update skips setRowArray and keeps blocks of one row.
    if ((prepareNow &&
         !odbc::succeeded(SQLPrepareW(handle_.get(), odbc::wide(nativeSql_), SQL_NTS))) ||
        !bindColumns()) {
        failure(handle_);
        handle_.reset();
        return false;
    }
    prepared_ = true;
    return true;
}

// With column-wise binding each column has an array of its own, one element per row of the block.
// The size is read back after it is set, and the accepted number, not fetchSize_, governs the
// buffers and the test for the last block.
bool Statement::setRowArray() {
    SQLHSTMT handle = handle_.get();
    if (!odbc::succeeded(SQLSetStmtAttrW(handle, SQL_ATTR_ROW_BIND_TYPE,
                                         reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0))) {
        return false;
    }
    // A driver may take fewer rows a block than asked (SQLSTATE 01S02): a block of fewer rows
    // than asked must not be taken for the last one.
    const SQLRETURN sized =
        SQLSetStmtAttrW(handle, SQL_ATTR_ROW_ARRAY_SIZE,
                        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(fetchSize_)), 0);
    SQLULEN accepted = 0;
    if (!odbc::succeeded(sized) ||
        !odbc::succeeded(SQLGetStmtAttrW(handle, SQL_ATTR_ROW_ARRAY_SIZE, &accepted, 0, nullptr))) {
        return false;
    }
    blockRows_ = std::max<SQLULEN>(accepted, 1);
    // The driver keeps the addresses of this array and of rowsFetched_ and writes to both at each
    // fetch, so neither may move while the handle is in use.
    rowStatus_.assign(blockRows_, SQL_ROW_NOROW);
    return odbc::succeeded(
               SQLSetStmtAttrW(handle, SQL_ATTR_ROW_STATUS_PTR, rowStatus_.data(), 0)) &&
           odbc::succeeded(SQLSetStmtAttrW(handle, SQL_ATTR_ROWS_FETCHED_PTR, &rowsFetched_, 0));
}

// The distance in bytes between two rows' values in a column's buffer. A text has room for its
// NUL: with two-byte characters, width 10 takes 22 bytes.
std::size_t Statement::elementSize(const Column& column) const {
    switch (column.kind) {
        case ColumnKind::Short:
            return sizeof(SQLSMALLINT);
        case ColumnKind::Long:
            return sizeof(SQLINTEGER);
        case ColumnKind::Double:
            return sizeof(double);
        case ColumnKind::Date:
        case ColumnKind::DateTime:
            return sizeof(SQL_TIMESTAMP_STRUCT);
        case ColumnKind::Text:
            break;
    }
    return (static_cast<std::size_t>(column.width) + 1) * sizeof(SQLWCHAR);
}

// The buffers get their final size before SQLBindCol, because the driver keeps their addresses and
// fills them at later fetches. A text of width 10 in blocks of 50 rows takes 22 * 50 = 1100 bytes,
// and row n starts at byte 22 * n.
bool Statement::bindColumns() {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        Column& column = columns_[i];
        const std::size_t size = elementSize(column);
        column.data.assign(size * blockRows_, std::byte{0});
        column.indicators.assign(blockRows_, SQL_NULL_DATA);
        const SQLRETURN code =
            SQLBindCol(handle_.get(), static_cast<SQLUSMALLINT>(i + 1), cTypeOf(column.kind),
                       column.data.data(), static_cast<SQLLEN>(size), column.indicators.data());
        if (!odbc::succeeded(code)) {
            return false;
        }
    }
    return true;
}

// The call object covers the whole run. fetchFirst makes its own and goes straight to run, so one
// statement call does not nest in another.
short Statement::execute() {
    const Connection::StatementCall call(connection_, errors_);
    return run(false);
}

// Queues the row when batching is active, otherwise sends the statement at once. For single rows
// the order is fixed: close the old result, settle the transaction, prepare, bind the parameters,
// execute.
short Statement::run(bool forRows) {
    if (batchActive()) {
        if (!connection_.writing()) {
            return db_status::kError;
        }
        queueRow();
        // With a batch size of 3, the first two executes answer kOk with nothing sent and the
        // third sends all three rows. An error caused by an earlier row therefore shows up here or
        // at a later flushBatch.
        if (static_cast<int>(queuedRows_) < batchSize_) {
            return db_status::kOk;
        }
        const short flushed = flushBatch();
        if (flushed != db_status::kOk) {
            // The earlier rows were answered done and stay queued; this row's execute failed, so
            // its repeat queues it again and sends the whole batch once more.
            --queuedRows_;
        }
        return flushed;
    }
    // ODBC refuses to execute a handle whose cursor is still open. SQL_CLOSE drops the pending
    // rows but keeps the prepared SQL and the bindings.
    if (cursorOpen_) {
        SQLFreeStmt(handle_.get(), SQL_CLOSE);
        cursorOpen_ = false;
    }
    // The transaction mode is settled before the driver sees the statement; a fetch reads.
    if (!forRows && kind_ != statement_kind::kCursor && !connection_.writing()) {
        return db_status::kError;
    }
    if (!prepare()) {
        return db_status::kError;
    }
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        // Staging comes before binding because it may move the text's buffer. Its answer is not
        // needed here, as the binding is renewed right after it.
        stageParameterValue(parameters_[i]);
        if (!bindParameterValue(handle_.get(), static_cast<SQLUSMALLINT>(i + 1), parameters_[i])) {
            return failure(handle_);
        }
    }
    // Cursors and calls send their SQL text each time, so directSql can adapt it to the
    // transaction of the moment; an update executes what prepare sent.
    const SQLRETURN code = kind_ != statement_kind::kUpdate
                               ? SQLExecDirectW(handle_.get(), odbc::wide(directSql()), SQL_NTS)
                               : SQLExecute(handle_.get());
    // A DELETE that finds nothing to delete has done its work.
    if (code == SQL_NO_DATA || odbc::succeeded(code)) {
        if (forRows || kind_ == statement_kind::kCursor) {
            cursorOpen_ = true;
        } else {
            SQLFreeStmt(handle_.get(), SQL_CLOSE);
        }
        return db_status::kOk;
    }
    return failure(handle_);
}

// Prepares an INSERT for exactly this many rows. On failure it answers an empty handle, and the
// diagnostics of a failed prepare are recorded before the local handle goes.
odbc::Handle Statement::batchHandle(std::size_t rows) {
    odbc::Handle handle = connection_.newStatementHandle();
    if (!handle.isValid()) {
        return {};
    }
    const QString sql = odbc::multiRowInsertIgnoringDuplicates(nativeSql_, static_cast<int>(rows),
                                                               connection_.dialect());
    if (!odbc::succeeded(SQLPrepareW(handle.get(), odbc::wide(sql), SQL_NTS))) {
        connection_.recordErrors(handle);
        return {};
    }
    return handle;
}

// Copies the current parameters behind the rows already queued. The parameter count is the
// distance between rows, so it must not change while rows wait: with 3 parameters, the third row
// fills slots 6 to 8.
void Statement::queueRow() {
    const std::size_t count = parameters_.size();
    // Room for a whole batch; rows queued before the batch size changed keep their values.
    const std::size_t rows = std::max(static_cast<std::size_t>(batchSize_), queuedRows_ + 1);
    // Growing the vector may move its slots, and a text's buffer may move when it is refilled
    // below. Either way the driver would read old addresses, so the full batch has to be bound
    // again.
    if (batchSlots_.size() < rows * count) {
        batchSlots_.resize(rows * count);
        fullBatchBound_ = false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (storeParameterValue(batchSlots_[queuedRows_ * count + i], parameters_[i])) {
            fullBatchBound_ = false;
        }
    }
    ++queuedRows_;
}

// The first rows' slots, bound as the parameters of one multi-row statement.
bool Statement::bindBatch(SQLHSTMT handle, std::size_t rows) {
    // The slots follow the order of the placeholders: with 3 parameters a row, the second row
    // starts at slot 3, which is parameter 4.
    const std::size_t count = rows * parameters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!bindParameterValue(handle, static_cast<SQLUSMALLINT>(i + 1), batchSlots_[i])) {
            return false;
        }
    }
    return true;
}

// A full batch uses the handle kept in fullBatch_ from one flush to the next; any other number of
// rows gets a handle of its own that is gone on return.
short Statement::flushBatch() {
    if (queuedRows_ == 0) {
        return db_status::kOk;
    }
    const bool full = static_cast<int>(queuedRows_) == batchSize_;
    odbc::Handle partial;
    if (full && !fullBatch_.isValid()) {
        fullBatch_ = batchHandle(queuedRows_);
        fullBatchBound_ = false;
    } else if (!full) {
        partial = batchHandle(queuedRows_);
    }
    const odbc::Handle& handle = full ? fullBatch_ : partial;
    // A batch that did not go in stays queued: a repeated commit sends it again, a rollback
    // drops it.
    if (!handle.isValid()) {
        return db_status::kError;
    }
    // Bindings that still hold need no renewal, because queueRow has put the new values at the
    // addresses the driver reads. A partial flush leaves the flag false, so the next full batch
    // binds again.
    bool bound = full && fullBatchBound_;
    if (!bound) {
        bound = bindBatch(handle.get(), queuedRows_);
        fullBatchBound_ = full && bound;
    }
    // A failed binding skips the execute and takes the same error path, which reads the handle's
    // diagnostics. They are recorded before SQLFreeStmt, since a further call on the handle
    // replaces them.
    const SQLRETURN code = bound ? SQLExecute(handle.get()) : SQL_ERROR;
    const bool done = code == SQL_NO_DATA || odbc::succeeded(code);
    if (!done) {
        connection_.recordErrors(handle);
    }
    SQLFreeStmt(handle.get(), SQL_CLOSE);
    if (!done) {
        return db_status::kError;
    }
    // Only the count is reset; the slots keep their memory for the next batch.
    queuedRows_ = 0;
    return db_status::kOk;
}

short Statement::fetchFirst() {
    const Connection::StatementCall call(connection_, errors_);
    const short opened = run(true);
    if (opened != db_status::kOk) {
        return opened;
    }
    // Left true by an earlier pass over the rows, this would make fetchBlock report the end
    // without reading.
    lastBlock_ = false;
    return fetchBlock();
}

// Both counters are cleared first, so that currentColumn finds no row if the fetch fails. SQLFetch
// then fills the column buffers, the indicators and rowsFetched_ through the addresses bound
// earlier.
short Statement::fetchBlock() {
    rowsFetched_ = 0;
    currentRow_ = 0;
    if (lastBlock_) {
        return db_status::kNoMoreRows;
    }
    const SQLRETURN code = SQLFetch(handle_.get());
    if (code == SQL_NO_DATA) {
        lastBlock_ = true;
        return db_status::kNoMoreRows;
    }
    if (!odbc::succeeded(code)) {
        return failure(handle_);
    }
    if (rowsFetched_ == 0) {
        // Drivers without row arrays fetch one row and may leave the count alone.
        rowsFetched_ = 1;
    }
    // A short block is the last: 120 rows in blocks of 50 come as 50, 50 and 20, and the next call
    // ends without asking the driver. With exactly 100 rows, a third fetch has to find the end.
    if (rowsFetched_ < blockRows_) {
        lastBlock_ = true;
    }
    return db_status::kOk;
}

// Moves within the block while it has rows left and goes to the driver only after its last one:
// with 3 rows fetched, currentRow_ 2 leads to a new block. Past the end, repeated calls keep
// answering kNoMoreRows.
short Statement::fetchNext() {
    const Connection::StatementCall call(connection_, errors_);
    if (!cursorOpen_) {
        return db_status::kNoMoreRows;
    }
    if (currentRow_ + 1 < rowsFetched_) {
        ++currentRow_;
        return db_status::kOk;
    }
    return fetchBlock();
}

// Keeps the handle and what was prepared, so the statement can run again. Clearing rowsFetched_
// leaves no current row to read, and closing twice does no harm.
short Statement::close() {
    if (handle_.isValid() && cursorOpen_) {
        SQLFreeStmt(handle_.get(), SQL_CLOSE);
    }
    cursorOpen_ = false;
    rowsFetched_ = 0;
    return db_status::kOk;
}

// The column readers all pass through here, so their use of currentRow_ as an index is checked in
// one place. Null means an unknown column or no current row.
const Statement::Column* Statement::currentColumn(int column) const {
    if (column < 1 || static_cast<std::size_t>(column) > columns_.size() || !cursorOpen_ ||
        currentRow_ >= rowsFetched_) {
        return nullptr;
    }
    return &columns_[column - 1];
}

// The indicator is -1 for NULL and also when there is no row; the status tells them apart. A
// double loses its fraction, so -2.7 gives -2, while texts and dates give 0 with kOk.
short Statement::columnInteger(int column, qint64& value, qint32& indicator) const {
    const Column* bound = currentColumn(column);
    value = 0;
    indicator = -1;
    if (bound == nullptr) {
        return db_status::kError;
    }
    const SQLLEN state = bound->indicators[currentRow_];
    indicator = state == SQL_NULL_DATA ? -1 : 0;
    if (state == SQL_NULL_DATA) {
        return db_status::kOk;
    }
    const std::byte* data = bound->data.data() + elementSize(*bound) * currentRow_;
    if (bound->kind == ColumnKind::Short) {
        SQLSMALLINT number = 0;
        std::memcpy(&number, data, sizeof number);
        value = number;
    } else if (bound->kind == ColumnKind::Long) {
        SQLINTEGER number = 0;
        std::memcpy(&number, data, sizeof number);
        value = number;
    } else if (bound->kind == ColumnKind::Double) {
        double number = 0;
        std::memcpy(&number, data, sizeof number);
        value = static_cast<qint64>(number);
    }
    return db_status::kOk;
}

// Kinds other than Double are read through columnInteger and share its rules, including 0 for a
// text or a date.
short Statement::columnDouble(int column, double& value, qint32& indicator) const {
    const Column* bound = currentColumn(column);
    value = 0;
    indicator = -1;
    if (bound == nullptr) {
        return db_status::kError;
    }
    if (bound->kind != ColumnKind::Double) {
        qint64 whole = 0;
        const short status = columnInteger(column, whole, indicator);
        value = static_cast<double>(whole);
        return status;
    }
    const SQLLEN state = bound->indicators[currentRow_];
    indicator = state == SQL_NULL_DATA ? -1 : 0;
    if (state != SQL_NULL_DATA) {
        std::memcpy(&value, bound->data.data() + elementSize(*bound) * currentRow_, sizeof value);
    }
    return db_status::kOk;
}

// The result depends on the kind: dates are formatted and not padded, a NULL date being empty;
// numbers are written with up to 15 significant digits; texts are padded to the bound width, so a
// NULL text is all blanks.
short Statement::columnText(int column, QString& text, qint32& indicator) const {
    const Column* bound = currentColumn(column);
    text.clear();
    indicator = -1;
    if (bound == nullptr) {
        return db_status::kError;
    }
    const SQLLEN state = bound->indicators[currentRow_];
    indicator = state == SQL_NULL_DATA ? -1 : 0;
    const std::byte* data = bound->data.data() + elementSize(*bound) * currentRow_;
    if (bound->kind == ColumnKind::Date || bound->kind == ColumnKind::DateTime) {
        if (state != SQL_NULL_DATA) {
            SQL_TIMESTAMP_STRUCT value{};
            std::memcpy(&value, data, sizeof value);
            text = databaseDateTimeText(value.year, value.month, value.day, value.hour,
                                        value.minute, value.second);
        }
        return db_status::kOk;
    }
    if (bound->kind != ColumnKind::Text) {
        double number = 0;
        const short status = columnDouble(column, number, indicator);
        text = QString::number(number, 'g', 15);
        return status;
    }
    if (state != SQL_NULL_DATA) {
        const auto* characters = reinterpret_cast<const SQLWCHAR*>(data);
        qsizetype length = 0;
        while (length < bound->width && characters[length] != 0) {
            ++length;
        }
        text = odbc::fromWide(characters, length);
        // With width 10 and a value of 25 characters, the text holds the first 10 and the
        // indicator says 25, which tells the caller that it was cut.
        if (const qint64 whole = wholeLengthOfCut(*bound); whole != 0) {
            indicator = whole < 0 ? SQL_NO_TOTAL : static_cast<qint32>(whole);
        }
    }
    // As a caller's buffer of the bound width: padded with blanks.
    if (text.size() < bound->width) {
        text += QString(bound->width - text.size(), QLatin1Char(' '));
    }
    return db_status::kOk;
}

// Gives the value in its fetched form, without conversion to text. Both date kinds count as
// timestamps because cTypeOf fetches them so, and without a current row the answer is a default
// BoundValue.
BoundValue Statement::columnValue(int column) const {
    const Column* bound = currentColumn(column);
    if (bound == nullptr) {
        return {};
    }
    BoundValue::Kind kind = BoundValue::Kind::Text;
    switch (bound->kind) {
        case ColumnKind::Short:
            kind = BoundValue::Kind::Short;
            break;
        case ColumnKind::Long:
            kind = BoundValue::Kind::Long;
            break;
        case ColumnKind::Double:
            kind = BoundValue::Kind::Double;
            break;
        case ColumnKind::Date:
        case ColumnKind::DateTime:
            kind = BoundValue::Kind::Timestamp;
            break;
        case ColumnKind::Text:
            break;
    }
    return BoundValue(kind, bound->data.data() + elementSize(*bound) * currentRow_,
                      bound->indicators[currentRow_] == SQL_NULL_DATA, bound->width,
                      wholeLengthOfCut(*bound));
}

// The driver reports bytes, without the NUL. With width 10 and two-byte characters there is room
// for 20: 20 means the text fitted, 50 means 25 characters in all. SQL_NO_TOTAL is negative and
// must be tested first, or it would pass for a fit; NULL, negative too, rightly gives 0.
qint64 Statement::wholeLengthOfCut(const Column& column) const {
    if (column.kind != ColumnKind::Text) {
        return 0;
    }
    const SQLLEN state = column.indicators[currentRow_];
    if (state == SQL_NO_TOTAL) {
        return -1;
    }
    const auto room = static_cast<SQLLEN>(column.width) * static_cast<SQLLEN>(sizeof(SQLWCHAR));
    return state > room ? state / static_cast<SQLLEN>(sizeof(SQLWCHAR)) : 0;
}

// Decided at each run, because the same statement may run inside a snapshot and later outside one;
// nativeSql_ itself keeps its hints.
QString Statement::directSql() const {
    // NOLOCK would read past a snapshot, uncommitted rows and all.
    if (connection_.inSnapshot() && connection_.dialect() == odbc::Dialect::SqlServer) {
        return odbc::withoutNoLockHints(nativeSql_);
    }
    return nativeSql_;
}

}  // namespace nuvrel::db
