#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <optional>

#include "data/library/data_library.h"
#include "data/library/id_pool.h"
#include "data/odbc/diagnostics.h"
#include "data/odbc/odbc_handle.h"
#include "data/odbc/sql_dialect.h"

namespace nuvrel::db {

class Statement;

struct DatastoreSettings {
    QString dataSource;
    QString user;
    QString password;
    QString connectionData;
    QString fileDataSource;  // kept for those who ask; ODBC file data sources are not used
    QString driverName;
    short prompt = 0;
    short isolation = 2;
    bool manualCommit = true;
    int lockTimeoutMilliseconds = 2000;
};

struct PendingError {
    QString message;
    QString sqlState;
    qint32 nativeError = 0;
};

// One datastore: its settings, its ODBC connection once connected, its pending errors and the
// statements declared on it.
class Connection {
public:
    // Statements take their ids from the pool and give them back when they go.
    Connection(short id, QString name, SQLHENV environment, IdPool& statementIdPool);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    short id() const { return id_; }
    const QString& name() const { return name_; }
    DatastoreSettings& settings() { return settings_; }
    bool isConnected() const { return connected_; }
    odbc::Dialect dialect() const { return dialect_; }
    SQLHDBC handle() const { return connection_.get(); }

    // Connects with the current settings; false with the errors recorded.
    bool connect();
    void disconnect();
    bool commit();
    bool rollback();
    QString userName();

    // A statement handle on this connection, or an invalid one with the error recorded.
    odbc::Handle newStatementHandle();

    // Declares the statement under a free id, in place of one of the same name; the connection
    // owns it until it is declared again or the connection connects or disconnects. Null with
    // the error recorded when every id is held.
    Statement* declareStatement(const QString& name, short kind);
    Statement* statement(short id) const;
    Statement* statementNamed(const QString& name) const;
    void dropStatements();
    // Sends the rows every statement holds back; false on the first failure.
    bool flushBatches();
    void discardBatches();

    // A statement that writes is about to run: from here on the connection holds a transaction
    // until the commit or the rollback. False with the errors recorded when it cannot.
    bool writing();
    // Holds the table for this transaction (see odbc::lockTableSql; on SQLite the whole
    // database, for writing); false with the errors recorded, a lock time-out among them.
    bool lockTable(const QString& table);
    // From here to endSnapshot() the connection's reads see one state of the database, whatever
    // others commit meanwhile. Inside a transaction that writes nothing changes: its locks keep
    // the tables as they are. False with the errors recorded.
    bool beginSnapshot();
    // Ends the transaction beginSnapshot() began, letting go of what its reads held; a
    // transaction that writes stays open.
    bool endSnapshot();
    bool inSnapshot() const { return transaction_ == Transaction::Snapshot; }
    // A SQLite data source's main database file, as the driver opened it; empty for other data
    // sources, or when the driver does not tell.
    QString sqliteDatabaseFile();
    int lockTimeoutMilliseconds() const { return settings_.lockTimeoutMilliseconds; }
    // A PostgreSQL data source's server as the driver reached it: the attributes of the data
    // source and of the connection string (later ones win, as in the driver), the database and
    // the user as the server names them, and the lock wait. Nothing for other data sources.
    std::optional<PostgresServer> postgresServer();

    // Clears the diagnostics of the connection's own calls.
    void clearErrors() { errors_.clear(); }
    // Records the diagnostics of a failed call on the handle, in SQL Server's numbering, on the
    // connection or, within a StatementCall, on the statement.
    void recordErrors(const odbc::Handle& handle);
    void recordError(const QString& message, const QString& sqlState, qint32 nativeError);
    // True when connected; otherwise records that the connection is not open, with the driver's
    // own reason when the last connect was refused: a later call must not hide why.
    bool requireOpen();
    // The diagnostics of the call that failed last, the connection's own or one of its
    // statements', as long as that one has not been called again; empty when it is gone.
    const QList<PendingError>& lastFailure() const;

    // For the length of a statement's call, what goes wrong is recorded on the statement, its
    // earlier diagnostics cleared: each handle keeps its own, and another statement's call
    // leaves them alone.
    class StatementCall {
    public:
        StatementCall(Connection& connection, QList<PendingError>& errors);
        ~StatementCall() { connection_.recording_ = previous_; }
        StatementCall(const StatementCall&) = delete;
        StatementCall& operator=(const StatementCall&) = delete;

    private:
        Connection& connection_;
        QList<PendingError>* previous_;
    };

private:
    // What the transaction open on the connection is for.
    enum class Transaction { None, Snapshot, Writing };

    QString connectionString() const;
    bool connectWith(const QString& text);
    bool prepareSession();
    bool runOnce(const QString& sql);
    // As runOnce, with the driver's errors recorded when it fails.
    bool run(const QString& sql);
    std::optional<qint64> queryInteger(const QString& sql);
    bool setAutocommit(bool on);
    bool setIsolation(short level);
    bool holdDatabaseForWriting();
    bool beginDriverTransaction();
    // SQLite's driver streams a result only in autocommit mode, so on SQLite the driver stays in
    // it and the connection begins and ends its transactions in SQL.
    bool transactionsInSql() const;
    bool endTransaction(SQLSMALLINT completion);
    void transactionEnded();
    // A statement about to go: its diagnostics go with it, its id back to the pool.
    void release(const Statement& statement);

    short id_;
    QString name_;
    SQLHENV environment_;
    IdPool& statementIdPool_;
    DatastoreSettings settings_;
    odbc::Handle connection_;
    bool connected_ = false;
    Transaction transaction_ = Transaction::None;
    // SQL Server: the isolation a snapshot set, put back when it ends.
    bool isolationChanged_ = false;
    odbc::Dialect dialect_ = odbc::Dialect::Other;
    QList<PendingError> errors_;
    // Where the call under way records its diagnostics, and whose were recorded last.
    QList<PendingError>* recording_ = &errors_;
    const QList<PendingError>* lastFailure_ = &errors_;
    QList<PendingError> refusal_;
    // Freed before the connection handle they belong to.
    std::map<short, std::unique_ptr<Statement>> statements_;
    QHash<QString, short> statementIds_;
};

// Whether a data source name is one ODBC allows (none of []{}(),;?*=!@\).
bool isValidDataSourceName(const QString& name);

// An ODBC connection-string value that can never add an attribute: in braces when it holds
// ";", "{", "}", "=" or surrounding blanks, as it is otherwise.
QString quotedAttribute(const QString& value);

}  // namespace nuvrel::db
