/*
 * Implements a flat, C-style database interface over ODBC: free functions take a connection name,
 * a connection id or a statement id, find the object in one process-wide registry and pass the
 * call on to it. The usual path is to start the library, declare a connection by name, fill in its
 * settings, connect, then declare, bind, execute and fetch statements by id. Objects stay owned by
 * the registry and its connections, so callers hold ids, which are looked up afresh on each call.
 * Failures come back as a status, with the diagnostics kept for a separate call to read.
 */
#include "data/library/data_library.h"

#include <map>
#include <memory>

#include "data/library/connection.h"
#include "data/library/statement.h"

namespace nuvrel {

namespace {

using db::ColumnKind;
using db::Connection;
using db::ParameterKind;
using db::Statement;

// The library's own state, as a client library keeps it for its process.
class Library {
public:
    // Calling this again while the environment exists changes nothing and succeeds, so connections
    // already declared survive a second start.
    bool init() {
        if (environment_.isValid()) {
            return true;
        }
        environment_ = odbc::Handle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
        if (!environment_.isValid()) {
            return false;
        }
        // ODBC wants the version declared before a connection handle is allocated from the
        // environment. The attribute is an integer passed in the pointer argument, so the length
        // of 0 carries no meaning.
        if (!odbc::succeeded(SQLSetEnvAttr(environment_.get(), SQL_ATTR_ODBC_VERSION,
                                           reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
            // Letting go of the half-prepared environment keeps isReady() false, so no connection
            // can be declared on it and a later init() starts afresh.
            environment_.reset();
            return false;
        }
        return true;
    }

    // Runs from the dependents to what they depend on. The connections go first because their
    // statements give ids back to the pool and their ODBC handles belong to the environment, which
    // a driver manager will not free while connections remain. Afterwards isReady() is false and
    // declarations fail until init() succeeds again.
    void end() {
        connections_.clear();
        connectionIds_.clear();
        connectionIdPool_.clear();
        statementIdPool_.clear();
        environment_.reset();
    }

    bool isReady() const { return environment_.isValid(); }

    // Declaring a known name again hands back the same connection, with its id, settings and
    // statements untouched. Null means that init() has not succeeded or that no connection id is
    // free.
    Connection* declareConnection(const QString& name) {
        if (!isReady()) {
            return nullptr;
        }
        if (Connection* existing = connectionNamed(name)) {
            return existing;
        }
        // Connections go only when the library ends, and their ids with them.
        const std::optional<short> id = connectionIdPool_.take();
        if (!id) {
            return nullptr;
        }
        auto connection =
            std::make_unique<Connection>(*id, name, environment_.get(), statementIdPool_);
        // The plain pointer is taken before the move empties the unique_ptr. It stays good as the
        // map grows, since the map owns the connection through a pointer and does not move the
        // object itself.
        Connection* result = connection.get();
        connections_.emplace(*id, std::move(connection));
        // Names are matched without regard to case: after "Main" is declared, "MAIN" finds the
        // same connection, which itself keeps the spelling "Main". Lookups must fold the name the
        // same way as this key.
        connectionIds_.emplace(name.toUpper(), *id);
        return result;
    }

    // Goes from the folded name to the id and from the id to the object, so the connection map
    // remains the one owner and a name without a live connection gives null.
    Connection* connectionNamed(const QString& name) const {
        const auto found = connectionIds_.find(name.toUpper());
        return found == connectionIds_.end() ? nullptr : connection(found->second);
    }

    Connection* connection(short id) const {
        const auto found = connections_.find(id);
        return found == connections_.end() ? nullptr : found->second.get();
    }

    // Statement ids are unique across connections; a program holds but a few connections.
    Statement* statement(short id) const {
        // The statements of all connections take their ids from one shared pool, so the first
        // match is the only one and the order of the search does not matter.
        for (const auto& [connectionId, connection] : connections_) {
            if (Statement* found = connection->statement(id)) {
                return found;
            }
        }
        return nullptr;
    }

private:
    // Declared first so that it is destroyed last: members go in reverse order, and the connection
    // handles allocated from this environment have to be freed before it. At process exit this
    // gives the same order as end().
    odbc::Handle environment_;
    // Before the connections: their statements give their ids back as they go.
    db::IdPool connectionIdPool_;
    // Each connection keeps a reference to this pool, so it must outlive them and stay at the same
    // address.
    db::IdPool statementIdPool_;
    std::map<short, std::unique_ptr<Connection>> connections_;
    std::map<QString, short> connectionIds_;
};

// Built on the first call and destroyed at process exit. Construction touches no ODBC function by
// itself; the environment comes with init().
Library& library() {
    static Library instance;
    return instance;
}

short statusOf(bool done) {
    return done ? db_status::kOk : db_status::kError;
}

// Settings are reached by name because they are filled in before connecting, when the caller may
// not have an id yet. The change goes straight into the connection's own settings, and connect()
// works with whatever they hold at that moment.
template <typename Change>
short changeSettings(const QString& name, Change change) {
    Connection* connection = library().connectionNamed(name);
    if (connection == nullptr) {
        return db_status::kError;
    }
    change(connection->settings());
    return db_status::kOk;
}

// An unknown id gives kError without recording a diagnostic, since there is no connection to
// record it on. Otherwise the action's own status is returned as it is.
template <typename Action>
short withConnection(short connectionId, Action action) {
    Connection* connection = library().connection(connectionId);
    return connection == nullptr ? db_status::kError : action(*connection);
}

// The id is resolved on each call, so one whose statement has been dropped is answered with kError
// as long as no newer statement holds it. Ids go back to the pool, so a caller must not keep one
// after its statement is declared again or its connection reconnects.
template <typename Action>
short withStatement(short statementId, Action action) {
    Statement* statement = library().statement(statementId);
    return statement == nullptr ? db_status::kError : action(*statement);
}

// The width matters to text columns; the callers for the other kinds leave it at 0.
short bindColumn(short statementId, short column, ColumnKind kind, int width = 0) {
    return withStatement(statementId, [&](Statement& statement) {
        statement.bindColumn(column, kind, width);
        return db_status::kOk;
    });
}

// For text parameters the digits argument carries the width instead, as GX_DB_BindParmCharEx
// passes it. Kinds that need neither number leave both at 0.
short bindParameter(short statementId, short parameter, ParameterKind kind, int digits = 0,
                    int decimals = 0) {
    return withStatement(statementId, [&](Statement& statement) {
        statement.bindParameter(parameter, kind, digits, decimals);
        return db_status::kOk;
    });
}

}  // namespace

QString quotedConnectionValue(const QString& value) {
    return db::quotedAttribute(value);
}

short GX_DB_Init(short /*option*/) {
    return statusOf(library().init());
}

// Takes down open connections as well, and with them all their statements, so ids and pointers
// handed out earlier are void. It reports success even when the library was never started.
short GX_DB_End() {
    library().end();
    return db_status::kOk;
}

// Succeeds for a name already declared, so callers need not check first. No connection to the
// database is made here.
short GX_DB_Declare_Conn(const QString& name, short /*option*/) {
    return statusOf(library().declareConnection(name) != nullptr);
}

short GX_DB_ConnSetDSName(const QString& name, const QString& dataSource) {
    return changeSettings(
        name, [&](db::DatastoreSettings& settings) { settings.dataSource = dataSource; });
}

short GX_DB_ConnSetUserId(const QString& name, const QString& user) {
    return changeSettings(name, [&](db::DatastoreSettings& settings) { settings.user = user; });
}

short GX_DB_ConnSetPassword(const QString& name, const QString& password) {
    return changeSettings(name,
                          [&](db::DatastoreSettings& settings) { settings.password = password; });
}

short GX_DB_ConnSetConnData(const QString& name, const QString& connectionData) {
    return changeSettings(
        name, [&](db::DatastoreSettings& settings) { settings.connectionData = connectionData; });
}

short GX_DB_ConnSetPrompt(const QString& name, short mode) {
    return changeSettings(name, [&](db::DatastoreSettings& settings) { settings.prompt = mode; });
}

short GX_DB_ConnSetIsolation(const QString& name, short level) {
    return changeSettings(name,
                          [&](db::DatastoreSettings& settings) { settings.isolation = level; });
}

short GX_DB_ConnSetTrnInt(const QString& name, short manualCommit) {
    // Any nonzero value turns manual commit on; 0 turns it off.
    return changeSettings(
        name, [&](db::DatastoreSettings& settings) { settings.manualCommit = manualCommit != 0; });
}

short GX_DB_ConnSetFileDSName(const QString& name, const QString& fileDataSource) {
    return changeSettings(
        name, [&](db::DatastoreSettings& settings) { settings.fileDataSource = fileDataSource; });
}

short GX_DB_ConnSetDriverName(const QString& name, const QString& driver) {
    return changeSettings(name,
                          [&](db::DatastoreSettings& settings) { settings.driverName = driver; });
}

// The reading counterpart of changeSettings(): the callbacks take the settings as const, and for
// an unknown name they do not run, so the caller's output variable keeps its earlier value.
template <typename Read>
short readSettings(const QString& name, Read read) {
    Connection* connection = library().connectionNamed(name);
    if (connection == nullptr) {
        return db_status::kError;
    }
    read(connection->settings());
    return db_status::kOk;
}

short GX_DB_ConnGetUserId(const QString& name, QString& user) {
    return readSettings(name, [&](const db::DatastoreSettings& settings) { user = settings.user; });
}
short GX_DB_ConnGetPassword(const QString& name, QString& password) {
    return readSettings(
        name, [&](const db::DatastoreSettings& settings) { password = settings.password; });
}
short GX_DB_ConnGetDSName(const QString& name, QString& dataSource) {
    return readSettings(
        name, [&](const db::DatastoreSettings& settings) { dataSource = settings.dataSource; });
}
short GX_DB_ConnGetFileDSName(const QString& name, QString& fileDataSource) {
    return readSettings(name, [&](const db::DatastoreSettings& settings) {
        fileDataSource = settings.fileDataSource;
    });
}
short GX_DB_ConnGetDriverName(const QString& name, QString& driver) {
    return readSettings(
        name, [&](const db::DatastoreSettings& settings) { driver = settings.driverName; });
}
short GX_DB_ConnGetConnData(const QString& name, QString& connectionData) {
    return readSettings(name, [&](const db::DatastoreSettings& settings) {
        connectionData = settings.connectionData;
    });
}
short GX_DB_ConnGetPrompt(const QString& name, short& prompt) {
    return readSettings(name,
                        [&](const db::DatastoreSettings& settings) { prompt = settings.prompt; });
}

short GX_DB_ConnSetLockTimeout(const QString& name, int milliseconds) {
    return changeSettings(name, [&](db::DatastoreSettings& settings) {
        // This value is also what sqliteDatabaseOf() hands out with the file path, and there a
        // change shows at once, without a reconnect.
        settings.lockTimeoutMilliseconds = milliseconds;
    });
}

short GX_DB_Connect(const QString& name, short& connectionId) {
    Connection* connection = library().connectionNamed(name);
    if (connection == nullptr) {
        return db_status::kError;
    }
    // Set before the attempt, so that after a refused connect the caller has the id that
    // GX_DB_GetFirstConnError needs to tell why.
    connectionId = connection->id();
    // Statement handles belong to the connection handle they were made on, so they go before it is
    // replaced. Statements from an earlier connect have to be declared again.
    connection->dropStatements();
    return statusOf(connection->connect());
}

// Works from the declaration on, whether or not the connection is open.
short GX_DB_GetConnId(const QString& name, short& connectionId) {
    Connection* connection = library().connectionNamed(name);
    if (connection == nullptr) {
        return db_status::kError;
    }
    connectionId = connection->id();
    return db_status::kOk;
}

// The same steps as GX_DB_Connect, for a caller that already has the id; the settings given by
// name earlier are used again.
short GX_DB_OpenConnection(short connectionId) {
    Connection* connection = library().connection(connectionId);
    if (connection == nullptr) {
        return db_status::kError;
    }
    connection->dropStatements();
    return statusOf(connection->connect());
}

short GX_DB_CloseConnection(short connectionId) {
    return GX_DB_Disconnect(connectionId);
}

short GX_DB_Disconnect(short connectionId) {
    Connection* connection = library().connection(connectionId);
    if (connection == nullptr) {
        return db_status::kError;
    }
    // Statements go first, while the connection their handles belong to still exists. The
    // connection itself stays declared with its id and settings, so GX_DB_OpenConnection can bring
    // it back.
    connection->dropStatements();
    connection->disconnect();
    return db_status::kOk;
}

short GX_DB_ConnSetFastForward(short connectionId) {
    // Forward-only, read-only cursors are what every cursor here already is.
    return statusOf(library().connection(connectionId) != nullptr);
}

short GX_DB_ConnCommit(short connectionId) {
    Connection* connection = library().connection(connectionId);
    if (connection == nullptr) {
        return db_status::kError;
    }
    connection->clearErrors();
    // Rows still held back by batching must reach the database before the commit, or they would
    // fall outside the transaction they were written in. With a batch size of 10 and 3 rows
    // waiting, those 3 are sent here. If sending fails, commit() is not called and the caller
    // decides what follows.
    if (!connection->flushBatches()) {
        return db_status::kError;
    }
    return statusOf(connection->commit());
}

short GX_DB_ConnRollback(short connectionId) {
    Connection* connection = library().connection(connectionId);
    if (connection == nullptr) {
        return db_status::kError;
    }
    // Held-back rows belong to the work being undone. Left in place, they would be sent by the
    // next flush and end up in a later transaction.
    connection->discardBatches();
    return statusOf(connection->rollback());
}

short GX_DB_ConnBeginSnapshot(short connectionId) {
    return withConnection(
        connectionId, [](Connection& connection) { return statusOf(connection.beginSnapshot()); });
}

short GX_DB_ConnEndSnapshot(short connectionId) {
    return withConnection(connectionId, [](Connection& connection) {
        // Clears the connection's earlier diagnostics, so that what it holds after a failure comes
        // from this call.
        connection.clearErrors();
        return statusOf(connection.endSnapshot());
    });
}

// Nothing is returned alike for an unknown id, for a data source other than SQLite and for a
// driver that does not tell its file; the caller cannot tell these apart. The lock wait goes along
// so that whoever opens the file can wait as long as this connection does.
std::optional<SqliteDatabaseFile> sqliteDatabaseOf(short connectionId) {
    Connection* connection = library().connection(connectionId);
    if (connection == nullptr) {
        return std::nullopt;
    }
    const QString path = connection->sqliteDatabaseFile();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return SqliteDatabaseFile{path, connection->lockTimeoutMilliseconds()};
}

std::optional<PostgresServer> postgresServerOf(short connectionId) {
    Connection* connection = library().connection(connectionId);
    if (connection == nullptr) {
        return std::nullopt;
    }
    return connection->postgresServer();
}

// A lock time-out comes back as kError like other failures; GX_DB_GetFirstConnError gives the
// reason.
short GX_DB_LockTable(short connectionId, const QString& table) {
    return withConnection(connectionId, [&](Connection& connection) {
        return statusOf(connection.lockTable(table));
    });
}

short GX_DB_ConnGetUser(short connectionId, QString& user) {
    Connection* connection = library().connection(connectionId);
    if (connection == nullptr) {
        return db_status::kError;
    }
    // The status says whether the id is known; userName() returns text alone, so nothing about its
    // own success reaches the status.
    user = connection->userName();
    return db_status::kOk;
}

// Reports the latest failed call, be it the connection's own or one of its statements'. Reading
// does not remove the diagnostic, so asking twice gives the same answer. Here kError means that
// there is nothing to report, and the outputs are then emptied so that no older text is mistaken
// for a current error.
short GX_DB_GetFirstConnError(short connectionId, QString& message, QString& secondText,
                              qint32& nativeError) {
    Connection* connection = library().connection(connectionId);
    if (connection == nullptr || connection->lastFailure().isEmpty()) {
        message.clear();
        secondText.clear();
        nativeError = 0;
        return db_status::kError;
    }
    const db::PendingError& first = connection->lastFailure().front();
    message = first.message;
    // The state is given with a prefix: "23000" becomes "SQLSTATE 23000".
    secondText = QStringLiteral("SQLSTATE ") + first.sqlState;
    nativeError = first.nativeError;
    return db_status::kOk;
}

short GX_DB_GetSvrDateTime(short connectionId, QString& dateTime) {
    Connection* connection = library().connection(connectionId);
    if (connection == nullptr) {
        return db_status::kError;
    }
    connection->clearErrors();
    // A handle of its own, local to this call, keeps the query away from the declared statements
    // and their cursors.
    odbc::Handle statement = connection->newStatementHandle();
    if (!statement.isValid()) {
        return db_status::kError;
    }
    const QString sql = odbc::serverNowSql(connection->dialect());
    // Holds 31 characters and the terminator. SQLGetData is given the size in bytes, hence sizeof
    // and not the element count.
    SQLWCHAR buffer[32] = {};
    SQLLEN indicator = 0;
    // Each step needs the one before, and the short circuit stops at the first failure, while the
    // handle still has that step's diagnostics for recordErrors(). The NULL test comes last
    // because SQL_NULL_DATA is a negative marker and must not reach the length computed below.
    if (!odbc::succeeded(SQLExecDirectW(statement.get(), odbc::wide(sql), SQL_NTS)) ||
        !odbc::succeeded(SQLFetch(statement.get())) ||
        !odbc::succeeded(
            SQLGetData(statement.get(), 1, SQL_C_WCHAR, buffer, sizeof buffer, &indicator)) ||
        indicator == SQL_NULL_DATA) {
        connection->recordErrors(statement);
        return db_status::kError;
    }
    // The indicator counts bytes, the conversion wants characters: with a 2-byte SQLWCHAR, 38
    // bytes make 19 characters.
    dateTime = odbc::fromWide(buffer, indicator / static_cast<SQLLEN>(sizeof(SQLWCHAR)));
    return db_status::kOk;
}

// The 1 or 0 returned is the answer itself and not a db_status value. An unknown connection counts
// as not defined, and statementId is written only along with a 1.
short GX_DB_StmtIsDef(short connectionId, const QString& statementName, short& statementId) {
    Connection* connection = library().connection(connectionId);
    if (connection == nullptr) {
        return 0;
    }
    const Statement* statement = connection->statementNamed(statementName);
    if (statement == nullptr) {
        return 0;
    }
    statementId = statement->id();
    return 1;
}

short GX_DB_StmtIsBound(short statementId) {
    const Statement* statement = library().statement(statementId);
    // An unknown statement id reads as not bound. As in GX_DB_StmtIsDef, the result is a plain yes
    // or no.
    return statement != nullptr && statement->hasBoundColumns() ? 1 : 0;
}

// The program and cursor names are ignored, so a statement name is unique within its connection
// whichever program declares it. Declaring the name again replaces the former statement, and the
// caller must go on with the id returned here.
short GX_DB_Declare_StmtEx(short connectionId, const QString& /*programName*/,
                           const QString& statementName, const QString& /*cursorName*/, short kind,
                           short& statementId) {
    Connection* connection = library().connection(connectionId);
    if (connection == nullptr) {
        return db_status::kError;
    }
    connection->clearErrors();
    // Comes after the clearing, because requireOpen() records the reason for a closed connection
    // and that must still be there when the caller asks.
    if (!connection->requireOpen()) {
        return db_status::kError;
    }
    const Statement* statement = connection->declareStatement(statementName, kind);
    if (statement == nullptr) {
        return db_status::kError;
    }
    statementId = statement->id();
    return db_status::kOk;
}

// Success means that the statement exists; setSql() returns nothing, so no verdict on the SQL text
// is given here.
short GX_DB_Set_StmtCmdText(short statementId, const QString& sql) {
    return withStatement(statementId, [&](Statement& statement) {
        statement.setSql(sql);
        return db_status::kOk;
    });
}

short GX_DB_Set_StmtFetchSize(short statementId, short rows) {
    return withStatement(statementId, [&](Statement& statement) {
        statement.setFetchSize(rows);
        return db_status::kOk;
    });
}

// Rows held back under this size are sent at the latest by GX_DB_ConnCommit and thrown away by
// GX_DB_ConnRollback.
short GX_DB_Set_StmtBatchSize(short statementId, short rows) {
    return withStatement(statementId, [&](Statement& statement) {
        statement.setBatchSize(rows);
        return db_status::kOk;
    });
}

short GX_DB_BindColShort(short statementId, short column) {
    return bindColumn(statementId, column, ColumnKind::Short);
}
short GX_DB_BindColLong(short statementId, short column) {
    return bindColumn(statementId, column, ColumnKind::Long);
}
short GX_DB_BindColDouble(short statementId, short column) {
    return bindColumn(statementId, column, ColumnKind::Double);
}
short GX_DB_BindColDate(short statementId, short column) {
    return bindColumn(statementId, column, ColumnKind::Date);
}
short GX_DB_BindColDateTime(short statementId, short column) {
    return bindColumn(statementId, column, ColumnKind::DateTime);
}
short GX_DB_BindColChar(short statementId, short column, short width) {
    return bindColumn(statementId, column, ColumnKind::Text, width);
}

short GX_DB_BindParmShort(short statementId, short parameter, short digits) {
    return bindParameter(statementId, parameter, ParameterKind::Short, digits);
}
short GX_DB_BindParmLong(short statementId, short parameter, short digits) {
    return bindParameter(statementId, parameter, ParameterKind::Long, digits);
}
short GX_DB_BindParmDouble(short statementId, short parameter, short digits, short decimals) {
    return bindParameter(statementId, parameter, ParameterKind::Double, digits, decimals);
}
// Any kind other than Fixed is bound as variable text.
short GX_DB_BindParmCharEx(short statementId, short parameter, TextParameter kind, short width) {
    return bindParameter(
        statementId, parameter,
        kind == TextParameter::Fixed ? ParameterKind::FixedText : ParameterKind::VariableText,
        width);
}
short GX_DB_BindParmDate(short statementId, short parameter) {
    return bindParameter(statementId, parameter, ParameterKind::Date);
}
short GX_DB_BindParmDateTime(short statementId, short parameter) {
    return bindParameter(statementId, parameter, ParameterKind::DateTime);
}

short GX_DB_SetInt(short statementId, short parameter, short value) {
    return withStatement(statementId, [&](Statement& statement) {
        // Widened with braces to name the 64-bit integer overload outright, next to those for
        // double and text, so short and long parameters share one path.
        return statement.setParameter(parameter, qint64{value});
    });
}
short GX_DB_SetLong(short statementId, short parameter, qint32 value) {
    return withStatement(statementId, [&](Statement& statement) {
        return statement.setParameter(parameter, qint64{value});
    });
}
short GX_DB_SetDouble(short statementId, short parameter, double value) {
    return withStatement(statementId, [&](Statement& statement) {
        return statement.setParameter(parameter, value);
    });
}
// The length is ignored, since a QString knows its own.
short GX_DB_SetStr(short statementId, short parameter, const QString& text, int /*length*/) {
    return withStatement(
        statementId, [&](Statement& statement) { return statement.setParameter(parameter, text); });
}
short GX_DB_GetParmStr(short statementId, short parameter, QString& text) {
    return withStatement(statementId, [&](Statement& statement) {
        return statement.parameterText(parameter, text);
    });
}
short GX_DB_GetParmDouble(short statementId, short parameter, double& value) {
    return withStatement(statementId, [&](Statement& statement) {
        return statement.parameterDouble(parameter, value);
    });
}

short GX_DB_StmtExecute(short statementId) {
    // The statement's own status is passed on unchanged, not reduced to success or failure by
    // statusOf().
    return withStatement(statementId, [](Statement& statement) { return statement.execute(); });
}
short GX_DB_StmtFetchFirst(short statementId) {
    return withStatement(statementId, [](Statement& statement) { return statement.fetchFirst(); });
}
short GX_DB_StmtFetchNext(short statementId) {
    return withStatement(statementId, [](Statement& statement) { return statement.fetchNext(); });
}

short GX_DB_GetColInt(short statementId, short column, short& value, qint32& indicator) {
    return withStatement(statementId, [&](Statement& statement) {
        qint64 whole = 0;
        const short status = statement.columnInteger(column, whole, indicator);
        // Assigned whatever the status is, so the caller should look at the status and the
        // indicator before using the value. The cast keeps the low 16 bits: 70000 would arrive as
        // 4464, so wider columns are read with GX_DB_GetColLong.
        value = static_cast<short>(whole);
        return status;
    });
}
short GX_DB_GetColLong(short statementId, short column, qint32& value, qint32& indicator) {
    return withStatement(statementId, [&](Statement& statement) {
        qint64 whole = 0;
        const short status = statement.columnInteger(column, whole, indicator);
        value = static_cast<qint32>(whole);
        return status;
    });
}
short GX_DB_GetColDouble(short statementId, short column, double& value, qint32& indicator) {
    return withStatement(statementId, [&](Statement& statement) {
        return statement.columnDouble(column, value, indicator);
    });
}
short GX_DB_GetColStr(short statementId, short column, QString& text, qint32& indicator) {
    return withStatement(statementId, [&](Statement& statement) {
        return statement.columnText(column, text, indicator);
    });
}

// Fills the caller's span from the current row, one column per element; the span's size decides
// how many are asked for. For an unknown statement each element is reset to an empty BoundValue,
// so no values of an earlier row remain.
void currentRowValues(short statementId, std::span<BoundValue> values) {
    const Statement* statement = library().statement(statementId);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Columns count from 1 and the span from 0, so values[0] takes column 1.
        values[i] =
            statement == nullptr ? BoundValue() : statement->columnValue(static_cast<int>(i + 1));
    }
}

// Lends a pointer without giving up ownership, null for an unknown id. It is good until the
// statement is declared again, its connection connects or disconnects, or the library ends.
const db::Statement* statementOf(short statementId) {
    return library().statement(statementId);
}

// Closes the statement right away rather than marking it for later. It is not dropped from its
// connection here.
short GX_DB_SetClosable(short statementId) {
    return withStatement(statementId, [](Statement& statement) { return statement.close(); });
}

}  // namespace nuvrel
