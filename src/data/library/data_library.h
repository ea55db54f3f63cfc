#pragma once

#include <QString>
#include <optional>
#include <span>

#include "data/library/bound_value.h"

// The client/server data library: named datastores, connections and statements declared by
// name, over ODBC. Every call answers a status: 0 done, 1 error (read it with
// GX_DB_GetFirstConnError), 100 no more rows. Texts cross as UTF-16, without loss.

namespace nuvrel {

namespace db {
class Statement;
}

namespace db_status {
inline constexpr short kOk = 0;
inline constexpr short kError = 1;
inline constexpr short kNoMoreRows = 100;
}  // namespace db_status

// Statement kinds of GX_DB_Declare_StmtEx.
namespace statement_kind {
inline constexpr short kProcedureCall = 0;
inline constexpr short kUpdate = 1;  // INSERT, UPDATE or DELETE
inline constexpr short kCursor = 3;
}  // namespace statement_kind

enum class TextParameter { Fixed, Variable };

// A value for a connection string, in braces as ODBC wants it, so that it never adds an attribute.
QString quotedConnectionValue(const QString& value);

short GX_DB_Init(short option);
short GX_DB_End();

short GX_DB_Declare_Conn(const QString& name, short option);
short GX_DB_ConnSetDSName(const QString& name, const QString& dataSource);
short GX_DB_ConnSetUserId(const QString& name, const QString& user);
short GX_DB_ConnSetPassword(const QString& name, const QString& password);
short GX_DB_ConnSetConnData(const QString& name, const QString& connectionData);
short GX_DB_ConnSetPrompt(const QString& name, short mode);
short GX_DB_ConnSetIsolation(const QString& name, short level);
short GX_DB_ConnSetTrnInt(const QString& name, short manualCommit);
short GX_DB_ConnSetFileDSName(const QString& name, const QString& fileDataSource);
short GX_DB_ConnSetDriverName(const QString& name, const QString& driver);
short GX_DB_ConnGetUserId(const QString& name, QString& user);
short GX_DB_ConnGetPassword(const QString& name, QString& password);
short GX_DB_ConnGetDSName(const QString& name, QString& dataSource);
short GX_DB_ConnGetFileDSName(const QString& name, QString& fileDataSource);
short GX_DB_ConnGetDriverName(const QString& name, QString& driver);
short GX_DB_ConnGetConnData(const QString& name, QString& connectionData);
short GX_DB_ConnGetPrompt(const QString& name, short& prompt);
// Further settings of the layer: milliseconds a statement waits for a lock before it fails with
// the lock time-out error.
short GX_DB_ConnSetLockTimeout(const QString& name, int milliseconds);

short GX_DB_Connect(const QString& name, short& connectionId);
short GX_DB_GetConnId(const QString& name, short& connectionId);
short GX_DB_OpenConnection(short connectionId);
short GX_DB_CloseConnection(short connectionId);
short GX_DB_Disconnect(short connectionId);
short GX_DB_ConnSetFastForward(short connectionId);
short GX_DB_ConnCommit(short connectionId);
// Undoes what the connection's transaction has done so far.
short GX_DB_ConnRollback(short connectionId);
// From here to GX_DB_ConnEndSnapshot the connection's reads see one state of the database, as
// of the first read, whatever others commit meanwhile: PostgreSQL's repeatable read, SQLite's
// read transaction, SQL Server's snapshot where the database keeps row versions and else shared
// locks held to the end. Within a transaction that writes, nothing changes. Others' writes may
// have to wait for the reads (SQLite, SQL Server without row versions) until the end.
short GX_DB_ConnBeginSnapshot(short connectionId);
// Closes the connection's cursors and ends the transaction GX_DB_ConnBeginSnapshot began,
// letting go of every lock its reads took; a transaction that writes stays open.
short GX_DB_ConnEndSnapshot(short connectionId);

// Where the transfer's bulk path reaches a SQLite data source: the main database file as the
// connection's driver opened it, and the connection's lock wait. Nothing for other data sources.
struct SqliteDatabaseFile {
    QString path;
    int lockTimeoutMilliseconds = 0;
};
std::optional<SqliteDatabaseFile> sqliteDatabaseOf(short connectionId);
// The same for a PostgreSQL data source: how its own client library reaches the server.
struct PostgresServer {
    QString host;
    QString port;
    QString database;
    QString user;
    QString password;
    QString sslMode;
    int lockTimeoutMilliseconds = 0;
};
std::optional<PostgresServer> postgresServerOf(short connectionId);
// Holds the table for the connection's transaction: other connections may still read it, but
// not change it, until the commit or the rollback. A lock that cannot be had in time fails with
// the lock time-out error, as a statement does.
short GX_DB_LockTable(short connectionId, const QString& table);
short GX_DB_ConnGetUser(short connectionId, QString& user);

// The oldest pending error of the call that failed last on the connection, the connection's own
// or one of its statements': its message, its SQLSTATE and the server's error number (SQL
// Server's numbering).
short GX_DB_GetFirstConnError(short connectionId, QString& message, QString& secondText,
                              qint32& nativeError);
// "yyyy-mm-dd hh:nn:ss" of the server's clock.
short GX_DB_GetSvrDateTime(short connectionId, QString& dateTime);

// Nonzero when the statement is declared on the connection; its id is written.
short GX_DB_StmtIsDef(short connectionId, const QString& statementName, short& statementId);
short GX_DB_StmtIsBound(short statementId);
short GX_DB_Declare_StmtEx(short connectionId, const QString& programName,
                           const QString& statementName, const QString& cursorName, short kind,
                           short& statementId);
short GX_DB_Set_StmtCmdText(short statementId, const QString& sql);
short GX_DB_Set_StmtFetchSize(short statementId, short rows);
// Lets an INSERT send its rows rows at a time where the DBMS can leave out a duplicate key by
// itself (PostgreSQL, SQLite); such a duplicate then gives no status. The rows go at the latest
// with the connection's commit; a rollback drops those not yet sent. When sending fails (a lock
// time-out), no row is lost: the execute that failed leaves its own row out, to be queued again
// by its repeat, and a failed commit keeps every row for its repeat.
short GX_DB_Set_StmtBatchSize(short statementId, short rows);

short GX_DB_BindColShort(short statementId, short column);
short GX_DB_BindColLong(short statementId, short column);
short GX_DB_BindColDouble(short statementId, short column);
short GX_DB_BindColDate(short statementId, short column);
short GX_DB_BindColDateTime(short statementId, short column);
short GX_DB_BindColChar(short statementId, short column, short width);

short GX_DB_BindParmShort(short statementId, short parameter, short digits);
short GX_DB_BindParmLong(short statementId, short parameter, short digits);
short GX_DB_BindParmDouble(short statementId, short parameter, short digits, short decimals);
short GX_DB_BindParmCharEx(short statementId, short parameter, TextParameter kind, short width);
short GX_DB_BindParmDate(short statementId, short parameter);
short GX_DB_BindParmDateTime(short statementId, short parameter);

short GX_DB_SetInt(short statementId, short parameter, short value);
short GX_DB_SetLong(short statementId, short parameter, qint32 value);
short GX_DB_SetDouble(short statementId, short parameter, double value);
// The whole text is sent; the length argument is the caller's and is not needed.
short GX_DB_SetStr(short statementId, short parameter, const QString& text, int length);
short GX_DB_GetParmStr(short statementId, short parameter, QString& text);
short GX_DB_GetParmDouble(short statementId, short parameter, double& value);

// Runs an INSERT, DELETE or procedure call; 1 also on a key violation.
short GX_DB_StmtExecute(short statementId);
// Opens the cursor (again) and makes its first row current; 100 when there is none.
short GX_DB_StmtFetchFirst(short statementId);
short GX_DB_StmtFetchNext(short statementId);

// The current row's values; the indicator is -1 for NULL. Texts are padded with blanks to the
// bound width; a longer one holds its beginning and its indicator its whole length in
// characters (-4 when the driver did not tell). Dates read as "yyyy-mm-dd hh:nn:ss".
short GX_DB_GetColInt(short statementId, short column, short& value, qint32& indicator);
short GX_DB_GetColLong(short statementId, short column, qint32& value, qint32& indicator);
short GX_DB_GetColDouble(short statementId, short column, double& value, qint32& indicator);
short GX_DB_GetColStr(short statementId, short column, QString& text, qint32& indicator);
// Columns 1 to values.size() of the current row where the driver left them, for readers of many
// rows; kind None for a statement, column or row that does not exist.
void currentRowValues(short statementId, std::span<BoundValue> values);

// The statement declared under the id, to look at what it holds; null when there is none.
const db::Statement* statementOf(short statementId);

// Closes the cursor; the statement stays declared.
short GX_DB_SetClosable(short statementId);

}  // namespace nuvrel
