#include "data/library/connection.h"

#include <odbcinst.h>

#include <QStringList>
#include <array>
#include <utility>

#include "data/library/statement.h"

namespace nuvrel::db {

namespace {

constexpr SQLULEN kLoginTimeoutSeconds = 15;

SQLUSMALLINT completionOf(short prompt) {
    // No dialog can be shown by the driver from here: every prompt mode completes silently.
    Q_UNUSED(prompt);
    return SQL_DRIVER_NOPROMPT;
}

SQLULEN isolationOf(short level) {
    switch (level) {
        case 1:
            return SQL_TXN_READ_UNCOMMITTED;
        case 3:
            return SQL_TXN_REPEATABLE_READ;
        case 4:
            return SQL_TXN_SERIALIZABLE;
        default:
            return SQL_TXN_READ_COMMITTED;
    }
}

QString dbmsNameOf(SQLHDBC connection) {
    SQLWCHAR name[128] = {};
    SQLSMALLINT length = 0;
    if (!odbc::succeeded(SQLGetInfoW(connection, SQL_DBMS_NAME, name, sizeof name, &length))) {
        return {};
    }
    return odbc::fromWide(name, length / static_cast<SQLSMALLINT>(sizeof(SQLWCHAR)));
}

// The driver a data source is defined with, as the driver manager lists it.
QString driverOfDataSource(SQLHENV environment, const QString& dataSource) {
    SQLWCHAR name[SQL_MAX_DSN_LENGTH + 1] = {};
    SQLWCHAR driver[256] = {};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT driverLength = 0;
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;
         odbc::succeeded(SQLDataSourcesW(environment, direction, name, SQL_MAX_DSN_LENGTH + 1,
                                         &nameLength, driver, 256, &driverLength));
         direction = SQL_FETCH_NEXT) {
        if (odbc::fromWide(name, nameLength).compare(dataSource, Qt::CaseInsensitive) == 0) {
            return odbc::fromWide(driver, driverLength);
        }
    }
    return {};
}

bool isPostgresDriver(const QString& driver) {
    return driver.contains(QLatin1String("postgres"), Qt::CaseInsensitive) ||
           driver.contains(QLatin1String("psqlodbc"), Qt::CaseInsensitive);
}

// psqlODBC as Debian installs it keeps a communication log in the temporary folder: the
// program's connections keep none. Where the data source reads results through a cursor, blocks
// of 2,000 rows instead of the driver's 100: a transfer reads whole tables, and each block is a
// round trip (about 0.5 MB a block). The settings' connection data can still say otherwise.
QString postgresAttributes() {
    return QStringLiteral("CommLog=0;Debug=0;Fetch=2000;");
}

}  // namespace

bool isValidDataSourceName(const QString& name) {
    static const QString forbidden = QStringLiteral("[]{}(),;?*=!@\\");
    if (name.trimmed().isEmpty()) {
        return false;
    }
    for (const QChar c : name) {
        if (forbidden.contains(c)) {
            return false;
        }
    }
    return true;
}

QString quotedAttribute(const QString& value) {
    // Braces only where they are needed: some drivers (psqlODBC) keep them as part of a user
    // name, and a value without these characters cannot add an attribute anyway.
    static const QString special = QStringLiteral(";{}=");
    const bool needsBraces =
        value != value.trimmed() ||
        std::any_of(value.begin(), value.end(), [](QChar c) { return special.contains(c); });
    if (!needsBraces) {
        return value;
    }
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

Connection::Connection(short id, QString name, SQLHENV environment, IdPool& statementIdPool)
    : id_(id),
      name_(std::move(name)),
      environment_(environment),
      statementIdPool_(statementIdPool) {}

Connection::~Connection() {
    disconnect();
}

QString Connection::connectionString() const {
    // Data source names cannot hold braces, and the driver manager takes them literally; a name
    // that could add an attribute is refused when connecting.
    QString text = QStringLiteral("DSN=") + settings_.dataSource + QLatin1Char(';');
    if (!settings_.user.isEmpty()) {
        text += QStringLiteral("UID=") + quotedAttribute(settings_.user) + QLatin1Char(';');
    }
    if (!settings_.password.isEmpty()) {
        text += QStringLiteral("PWD=") + quotedAttribute(settings_.password) + QLatin1Char(';');
    }
    const bool postgres = isPostgresDriver(driverOfDataSource(environment_, settings_.dataSource));
    if (postgres) {
        text += postgresAttributes();
    }
    // Further attributes come from the settings as they stand: they are there to add attributes.
    if (!settings_.connectionData.isEmpty()) {
        text += settings_.connectionData;
        if (!text.endsWith(QLatin1Char(';'))) {
            text += QLatin1Char(';');
        }
    }
    if (postgres) {
        // A failed statement undoes itself alone, whatever the data source says: a lock time-out
        // is repeated within the transaction, which must keep what it has done so far.
        text += QStringLiteral("Protocol=7.4-2;");
    }
    return text;
}

bool Connection::connect() {
    if (!isValidDataSourceName(settings_.dataSource)) {
        clearErrors();
        recordError(QStringLiteral("Invalid data source name: ") + settings_.dataSource,
                    QStringLiteral("IM002"), 0);
        refusal_ = errors_;
        return false;
    }
    if (!connectWith(connectionString())) {
        return false;
    }
    if (dialect_ == odbc::Dialect::Sqlite) {
        // The SQLite driver takes its lock wait only when connecting, and only from the
        // connection string: connect again with it, and with results read row by row.
        const QString withTimeout =
            connectionString() +
            QStringLiteral("Timeout=%1;StepAPI=1;").arg(settings_.lockTimeoutMilliseconds);
        if (!connectWith(withTimeout)) {
            return false;
        }
    }
    // A session the settings did not reach is refused: an import would not be one transaction,
    // or would wait for a lock without end, or store rows a foreign key forbids.
    const bool prepared = prepareSession() && setIsolation(settings_.isolation) &&
                          (!settings_.manualCommit || transactionsInSql() || setAutocommit(false));
    if (!prepared) {
        const QList<PendingError> why = errors_;
        disconnect();
        refusal_ = errors_ = why;
        lastFailure_ = &errors_;
        return false;
    }
    clearErrors();
    return true;
}

bool Connection::connectWith(const QString& text) {
    disconnect();
    clearErrors();
    connection_ = odbc::Handle(SQL_HANDLE_DBC, environment_);
    if (!connection_.isValid()) {
        recordError(QStringLiteral("Cannot allocate a connection handle"), QStringLiteral("HY001"),
                    0);
        refusal_ = errors_;
        return false;
    }
    SQLSetConnectAttrW(connection_.get(), SQL_ATTR_LOGIN_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(kLoginTimeoutSeconds), 0);
    const SQLRETURN code = SQLDriverConnectW(connection_.get(), nullptr, odbc::wide(text), SQL_NTS,
                                             nullptr, 0, nullptr, completionOf(settings_.prompt));
    if (!odbc::succeeded(code)) {
        recordErrors(connection_);
        refusal_ = errors_;
        connection_.reset();
        return false;
    }
    connected_ = true;
    dialect_ = odbc::dialectOfDbms(dbmsNameOf(connection_.get()));
    return true;
}

// Session settings go in while each statement still commits itself, so that they last.
bool Connection::prepareSession() {
    const int timeout = settings_.lockTimeoutMilliseconds;
    switch (dialect_) {
        case odbc::Dialect::PostgreSql:
            return run(QStringLiteral("SET lock_timeout = %1").arg(timeout));
        case odbc::Dialect::Sqlite:
            // The pragma answers nothing where the library was built without foreign keys.
            if (!run(QStringLiteral("PRAGMA foreign_keys = ON"))) {
                return false;
            }
            if (queryInteger(QStringLiteral("PRAGMA foreign_keys")) != 1) {
                recordError(QStringLiteral("The SQLite library does not enforce foreign keys"),
                            QStringLiteral("HYC00"), 0);
                return false;
            }
            return true;
        case odbc::Dialect::SqlServer:
            return run(QStringLiteral("SET LOCK_TIMEOUT %1").arg(timeout));
        case odbc::Dialect::Other:
            break;
    }
    return true;
}

bool Connection::runOnce(const QString& sql) {
    odbc::Handle statement(SQL_HANDLE_STMT, connection_.get());
    return statement.isValid() &&
           odbc::succeeded(SQLExecDirectW(statement.get(), odbc::wide(sql), SQL_NTS));
}

bool Connection::run(const QString& sql) {
    odbc::Handle statement = newStatementHandle();
    if (!statement.isValid()) {
        return false;
    }
    const SQLRETURN code = SQLExecDirectW(statement.get(), odbc::wide(sql), SQL_NTS);
    if (!odbc::succeeded(code) && code != SQL_NO_DATA) {
        recordErrors(statement);
        return false;
    }
    return true;
}

std::optional<qint64> Connection::queryInteger(const QString& sql) {
    odbc::Handle statement = newStatementHandle();
    if (!statement.isValid()) {
        return std::nullopt;
    }
    SQLBIGINT value = 0;
    SQLLEN indicator = 0;
    if (!odbc::succeeded(SQLExecDirectW(statement.get(), odbc::wide(sql), SQL_NTS)) ||
        !odbc::succeeded(SQLFetch(statement.get())) ||
        !odbc::succeeded(SQLGetData(statement.get(), 1, SQL_C_SBIGINT, &value, 0, &indicator))) {
        recordErrors(statement);
        return std::nullopt;
    }
    if (indicator == SQL_NULL_DATA) {
        return std::nullopt;
    }
    return value;
}

namespace {

// A text column of the current row, up to a path's length; empty when NULL or unreadable.
QString shortColumnText(SQLHSTMT statement, SQLUSMALLINT column) {
    std::array<SQLWCHAR, 4096> buffer{};
    SQLLEN indicator = 0;
    if (!odbc::succeeded(
            SQLGetData(statement, column, SQL_C_WCHAR, buffer.data(), sizeof buffer, &indicator)) ||
        indicator < 0) {
        return {};
    }
    const auto length = std::min<SQLLEN>(indicator / static_cast<SQLLEN>(sizeof(SQLWCHAR)),
                                         static_cast<SQLLEN>(buffer.size() - 1));
    return odbc::fromWide(buffer.data(), length);
}

}  // namespace

namespace {

// An attribute of a data source as the driver manager keeps it; empty when absent.
QString dataSourceAttribute(const QString& dataSource, const char* key) {
    std::array<char, 1024> buffer{};
    const int length =
        SQLGetPrivateProfileString(dataSource.toUtf8().constData(), key, "", buffer.data(),
                                   static_cast<int>(buffer.size()), "odbc.ini");
    return length > 0 ? QString::fromUtf8(buffer.data(), length) : QString();
}

// KEY=value; pairs of a connection string, values in braces where quotedAttribute put them.
QList<std::pair<QString, QString>> connectionAttributes(const QString& text) {
    QList<std::pair<QString, QString>> attributes;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), at);
        if (equals < 0) {
            break;
        }
        const QString key = text.mid(at, equals - at).trimmed();
        QString value;
        at = equals + 1;
        if (at < text.size() && text[at] == QLatin1Char('{')) {
            for (++at; at < text.size(); ++at) {
                if (text[at] == QLatin1Char('}')) {
                    if (at + 1 < text.size() && text[at + 1] == QLatin1Char('}')) {
                        ++at;
                    } else {
                        ++at;
                        break;
                    }
                }
                value += text[at];
            }
            const qsizetype end = text.indexOf(QLatin1Char(';'), at);
            at = end < 0 ? text.size() : end + 1;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), at);
            value = text.mid(at, (end < 0 ? text.size() : end) - at);
            at = end < 0 ? text.size() : end + 1;
        }
        attributes.append({key, value});
    }
    return attributes;
}

}  // namespace

std::optional<PostgresServer> Connection::postgresServer() {
    if (!connected_ || dialect_ != odbc::Dialect::PostgreSql) {
        return std::nullopt;
    }
    PostgresServer server;
    server.lockTimeoutMilliseconds = settings_.lockTimeoutMilliseconds;
    const QString& dataSource = settings_.dataSource;
    server.host = dataSourceAttribute(dataSource, "Servername");
    server.port = dataSourceAttribute(dataSource, "Port");
    server.password = dataSourceAttribute(dataSource, "Password");
    server.sslMode = dataSourceAttribute(dataSource, "SSLmode");
    for (const auto& [key, value] : connectionAttributes(connectionString())) {
        const QString name = key.toLower();
        if (name == QLatin1String("servername") || name == QLatin1String("server")) {
            server.host = value;
        } else if (name == QLatin1String("port")) {
            server.port = value;
        } else if (name == QLatin1String("pwd") || name == QLatin1String("password")) {
            server.password = value;
        } else if (name == QLatin1String("sslmode")) {
            server.sslMode = value;
        }
    }
    // The database and the user the session has, whatever names led there.
    odbc::Handle statement = newStatementHandle();
    if (!statement.isValid() ||
        !odbc::succeeded(SQLExecDirectW(
            statement.get(), odbc::wide(QStringLiteral("SELECT current_database(), current_user")),
            SQL_NTS)) ||
        !odbc::succeeded(SQLFetch(statement.get()))) {
        return std::nullopt;
    }
    server.database = shortColumnText(statement.get(), 1);
    server.user = shortColumnText(statement.get(), 2);
    return server;
}

QString Connection::sqliteDatabaseFile() {
    if (!connected_ || dialect_ != odbc::Dialect::Sqlite) {
        return {};
    }
    odbc::Handle statement = newStatementHandle();
    if (!statement.isValid() ||
        !odbc::succeeded(SQLExecDirectW(
            statement.get(), odbc::wide(QStringLiteral("PRAGMA database_list")), SQL_NTS))) {
        return {};
    }
    // Rows: seq, name, file; the main database is named "main".
    while (odbc::succeeded(SQLFetch(statement.get()))) {
        const QString name = shortColumnText(statement.get(), 2);
        if (name == QLatin1String("main")) {
            return shortColumnText(statement.get(), 3);
        }
    }
    return {};
}

bool Connection::setAutocommit(bool on) {
    const SQLULEN wanted = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    if (!odbc::succeeded(SQLSetConnectAttrW(connection_.get(), SQL_ATTR_AUTOCOMMIT,
                                            reinterpret_cast<SQLPOINTER>(wanted), 0))) {
        recordErrors(connection_);
        return false;
    }
    SQLULEN accepted = wanted;
    SQLGetConnectAttrW(connection_.get(), SQL_ATTR_AUTOCOMMIT, &accepted, 0, nullptr);
    if (accepted != wanted) {
        recordError(on ? QStringLiteral("The driver kept autocommit off")
                       : QStringLiteral("The driver kept autocommit on"),
                    QStringLiteral("HYC00"), 0);
        return false;
    }
    return true;
}

// A level the driver changes to another (SQLite's, which has one) is kept as the driver says.
bool Connection::setIsolation(short level) {
    if (!odbc::succeeded(SQLSetConnectAttrW(connection_.get(), SQL_ATTR_TXN_ISOLATION,
                                            reinterpret_cast<SQLPOINTER>(isolationOf(level)), 0))) {
        recordErrors(connection_);
        return false;
    }
    return true;
}

bool Connection::transactionsInSql() const {
    return dialect_ == odbc::Dialect::Sqlite;
}

bool Connection::writing() {
    if (!settings_.manualCommit || transaction_ == Transaction::Writing) {
        return true;
    }
    // SQLite's deferred BEGIN takes no lock: it cannot wait. A snapshot goes on as the write
    // transaction.
    if (transactionsInSql() && transaction_ == Transaction::None && !run(QStringLiteral("BEGIN"))) {
        return false;
    }
    transaction_ = Transaction::Writing;
    return true;
}

bool Connection::lockTable(const QString& table) {
    clearErrors();
    if (!requireOpen()) {
        return false;
    }
    if (dialect_ == odbc::Dialect::Sqlite) {
        return holdDatabaseForWriting();
    }
    const QString sql = odbc::lockTableSql(table, dialect_);
    if (sql.isEmpty()) {
        return true;
    }
    return writing() && run(sql);
}

// SQLite locks the whole database: the write lock is taken at once, so that what is read next
// stays as it is until the commit. A lock another connection holds fails with SQLite's busy
// error, a lock time-out, and leaves no transaction open.
bool Connection::holdDatabaseForWriting() {
    if (transaction_ == Transaction::Writing) {
        return true;
    }
    if (transaction_ == Transaction::Snapshot && !commit()) {
        return false;
    }
    if (!run(QStringLiteral("BEGIN IMMEDIATE"))) {
        return false;
    }
    transaction_ = Transaction::Writing;
    return true;
}

bool Connection::beginSnapshot() {
    clearErrors();
    if (!requireOpen()) {
        return false;
    }
    if (transaction_ != Transaction::None) {
        return true;
    }
    switch (dialect_) {
        case odbc::Dialect::Sqlite:
            // Deferred: the first read takes the shared lock that keeps its state.
            if (!run(QStringLiteral("BEGIN"))) {
                return false;
            }
            break;
        case odbc::Dialect::PostgreSql:
            if (!beginDriverTransaction() ||
                !run(
                    QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"))) {
                return false;
            }
            break;
        case odbc::Dialect::SqlServer: {
            // Row versions where the database keeps them; else shared locks to the end.
            const bool versioned =
                queryInteger(QStringLiteral("SELECT snapshot_isolation_state FROM sys.databases "
                                            "WHERE database_id = DB_ID()")) == 1;
            clearErrors();
            if (!beginDriverTransaction() ||
                !run(versioned ? QStringLiteral("SET TRANSACTION ISOLATION LEVEL SNAPSHOT")
                               : QStringLiteral("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE"))) {
                return false;
            }
            isolationChanged_ = true;
            break;
        }
        case odbc::Dialect::Other:
            // The driver's own isolation, in one transaction.
            if (!beginDriverTransaction()) {
                return false;
            }
            break;
    }
    transaction_ = Transaction::Snapshot;
    return true;
}

// Ends what earlier reads left open, and leaves autocommit for the snapshot's reads.
bool Connection::beginDriverTransaction() {
    if (!settings_.manualCommit && !setAutocommit(false)) {
        return false;
    }
    return endTransaction(SQL_COMMIT);
}

bool Connection::endSnapshot() {
    if (transaction_ != Transaction::Snapshot) {
        return true;
    }
    // An open SQLite cursor keeps its shared lock past the commit.
    for (const auto& [id, statement] : statements_) {
        statement->close();
    }
    return commit();
}

bool Connection::endTransaction(SQLSMALLINT completion) {
    if (transactionsInSql()) {
        if (transaction_ == Transaction::None) {
            return true;
        }
        if (completion == SQL_ROLLBACK) {
            // A failure SQLite undid itself leaves no transaction to roll back.
            runOnce(QStringLiteral("ROLLBACK"));
            return true;
        }
        return run(QStringLiteral("COMMIT"));
    }
    if (!odbc::succeeded(SQLEndTran(SQL_HANDLE_DBC, connection_.get(), completion))) {
        recordErrors(connection_);
        return false;
    }
    return true;
}

void Connection::transactionEnded() {
    const bool snapshot = transaction_ == Transaction::Snapshot;
    transaction_ = Transaction::None;
    if (isolationChanged_) {
        isolationChanged_ = false;
        setIsolation(settings_.isolation);
    }
    if (snapshot && !settings_.manualCommit && !transactionsInSql()) {
        setAutocommit(true);
    }
}

void Connection::disconnect() {
    dropStatements();
    transaction_ = Transaction::None;
    isolationChanged_ = false;
    refusal_.clear();
    if (connected_) {
        SQLEndTran(SQL_HANDLE_DBC, connection_.get(), SQL_ROLLBACK);
        SQLDisconnect(connection_.get());
        connected_ = false;
    }
    connection_.reset();
}

bool Connection::commit() {
    clearErrors();
    if (!requireOpen()) {
        return false;
    }
    if (!endTransaction(SQL_COMMIT)) {
        return false;
    }
    transactionEnded();
    return true;
}

bool Connection::rollback() {
    clearErrors();
    if (!requireOpen()) {
        return false;
    }
    if (!endTransaction(SQL_ROLLBACK)) {
        return false;
    }
    transactionEnded();
    return true;
}

QString Connection::userName() {
    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0;
    if (!connected_ || !odbc::succeeded(SQLGetInfoW(connection_.get(), SQL_USER_NAME, name,
                                                    sizeof name, &length))) {
        return {};
    }
    return odbc::fromWide(name, length / static_cast<SQLSMALLINT>(sizeof(SQLWCHAR)));
}

odbc::Handle Connection::newStatementHandle() {
    if (!requireOpen()) {
        return {};
    }
    odbc::Handle statement(SQL_HANDLE_STMT, connection_.get());
    if (!statement.isValid()) {
        recordErrors(connection_);
    }
    return statement;
}

void Connection::recordErrors(const odbc::Handle& handle) {
    for (const odbc::Diagnostic& diagnostic : odbc::readDiagnostics(handle)) {
        recordError(diagnostic.message, diagnostic.sqlState,
                    odbc::sqlServerNativeNumber(diagnostic, dialect_));
    }
    if (recording_->isEmpty()) {
        recordError(QStringLiteral("The driver reported an error without a description"),
                    QStringLiteral("HY000"), 0);
    }
}

bool Connection::requireOpen() {
    if (connected_) {
        return true;
    }
    if (!refusal_.isEmpty()) {
        recording_->append(refusal_);
        lastFailure_ = recording_;
    } else {
        recordError(QStringLiteral("Connection is not open"), QStringLiteral("08003"), 0);
    }
    return false;
}

Statement* Connection::declareStatement(const QString& name, short kind) {
    if (const auto same = statementIds_.constFind(name); same != statementIds_.constEnd()) {
        release(*statements_.at(*same));
        statements_.erase(*same);
    }
    const std::optional<short> id = statementIdPool_.take();
    if (!id) {
        recordError(QStringLiteral("No statement id is free: %1 statements are declared")
                        .arg(IdPool::kLast),
                    QStringLiteral("HY014"), 0);
        return nullptr;
    }
    auto& declared = statements_[*id];
    declared = std::make_unique<Statement>(*id, *this, name, kind);
    statementIds_.insert(name, *id);
    return declared.get();
}

Statement* Connection::statement(short id) const {
    const auto found = statements_.find(id);
    return found == statements_.end() ? nullptr : found->second.get();
}

Statement* Connection::statementNamed(const QString& name) const {
    const auto found = statementIds_.constFind(name);
    return found == statementIds_.constEnd() ? nullptr : statement(*found);
}

void Connection::dropStatements() {
    for (const auto& [id, statement] : statements_) {
        release(*statement);
    }
    statements_.clear();
    statementIds_.clear();
}

bool Connection::flushBatches() {
    for (const auto& [id, statement] : statements_) {
        if (statement->flushBatch() != db_status::kOk) {
            return false;
        }
    }
    return true;
}

void Connection::discardBatches() {
    for (const auto& [id, statement] : statements_) {
        statement->discardBatch();
    }
}

void Connection::recordError(const QString& message, const QString& sqlState, qint32 nativeError) {
    recording_->append({message, sqlState, nativeError});
    lastFailure_ = recording_;
}

const QList<PendingError>& Connection::lastFailure() const {
    static const QList<PendingError> none;
    return lastFailure_ == nullptr ? none : *lastFailure_;
}

Connection::StatementCall::StatementCall(Connection& connection, QList<PendingError>& errors)
    : connection_(connection), previous_(std::exchange(connection.recording_, &errors)) {
    errors.clear();
}

void Connection::release(const Statement& statement) {
    if (lastFailure_ == &statement.errors()) {
        lastFailure_ = nullptr;
    }
    statementIdPool_.giveBack(statement.id());
}

}  // namespace nuvrel::db
