/*
 * Runs a database file on SQLite and turns its result codes into RuntimeError. Creating or opening
 * yields a connected database, which prepares statements; a statement is bound, stepped until it
 * answers false, and reset before it is bound again. Connections and statements are held by
 * unique_ptr, so an error raised midway still releases them. Once a database is closed, executing
 * or preparing raises kCannotOpen.
 */
#include "platform/local_database.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>

#include "platform/runtime_error.h"

namespace nuvrel {

namespace {

// How long SQLite keeps retrying a lock held by another connection before it reports SQLITE_BUSY.
constexpr int kBusyTimeoutMilliseconds = 2000;

[[noreturn]] void raise(int number, const QString& description) {
    throw RuntimeError(number, description);
}

QString sqliteMessage(sqlite3* handle) {
    return handle == nullptr ? QString() : QString::fromUtf8(sqlite3_errmsg(handle));
}

[[noreturn]] void raiseStatementFailure(int code, const QString& message) {
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        raise(local_db_errors::kTableLocked, message);
    }
    // SQLite has no separate code for a missing table, so the message's prefix tells it apart: "no
    // such table: Clients" yields the name "Clients".
    static const QString missingTable = QStringLiteral("no such table: ");
    if (message.startsWith(missingTable)) {
        raise(local_db_errors::kTableNotFound,
              QStringLiteral("Cannot find the input table or query '%1'.")
                  .arg(message.mid(missingTable.size())));
    }
    // The remaining codes, a constraint violation included, share this number; SQLite's own text
    // tells them apart.
    raise(local_db_errors::kSyntaxError, message);
}

[[noreturn]] void raiseOpenFailure(int code, const QString& path, sqlite3* handle) {
    // The low byte of an extended code is its primary code: 526 (SQLITE_CANTOPEN_ISDIR) & 0xff is
    // 14, SQLITE_CANTOPEN.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            raise(local_db_errors::kUnrecognizedFormat,
                  QStringLiteral("Unrecognized database format '%1'.").arg(path));
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
            // SQLite's code does not say whether the folder or the file is the obstacle, so the
            // folder is checked here.
            if (!QFileInfo(path).absoluteDir().exists()) {
                raise(local_db_errors::kInvalidPath,
                      QStringLiteral("'%1' is not a valid path.").arg(path));
            }
            raise(local_db_errors::kCannotOpen,
                  QStringLiteral("Cannot open the file '%1': it is opened exclusively by another "
                                 "user, or you need permission to view its data.")
                      .arg(path));
        default:
            // No local number fits, so SQLite's code itself becomes the error number. The handle
            // can still be read because the caller owns it until the exception leaves the caller.
            raise(code, sqliteMessage(handle));
    }
}

}  // namespace

QString quotedIdentifier(const QString& name) {
    QString escaped = name;
    // A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier
    // early.
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

void LocalStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

LocalStatement::LocalStatement(std::unique_ptr<sqlite3_stmt, Finalizer> statement)
    : statement_(std::move(statement)) {}

void LocalStatement::raiseFailure(int code) const {
    // The connection is found through the statement, so the message must be read before another
    // call on that connection replaces it.
    raiseStatementFailure(code, sqliteMessage(sqlite3_db_handle(statement_.get())));
}

void LocalStatement::bind(int position, qint64 value) {
    const int code = sqlite3_bind_int64(statement_.get(), position, value);
    // SQLite refuses a position the statement does not have, and any bind after a step without a
    // reset() in between.
    if (code != SQLITE_OK) {
        raiseFailure(code);
    }
}

void LocalStatement::bind(int position, const QString& value) {
    const QByteArray text = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, since the buffer dies when this method returns.
    // The length is in bytes, not characters: "é" counts as 2.
    const int code = sqlite3_bind_text(statement_.get(), position, text.constData(),
                                       static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (code != SQLITE_OK) {
        raiseFailure(code);
    }
}

// A statement that returns no rows, such as a plain INSERT, does all its work in the first call
// and answers false.
bool LocalStatement::step() {
    const int code = sqlite3_step(statement_.get());
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code != SQLITE_DONE) {
        raiseFailure(code);
    }
    return false;
}

// Bound values survive a reset, so a rerun needs to bind only those that change.
void LocalStatement::reset() {
    // A failed step already raised its error; the statement is ready again either way.
    sqlite3_reset(statement_.get());
}

int LocalStatement::columnCount() const {
    return sqlite3_column_count(statement_.get());
}

QString LocalStatement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(statement_.get(), column));
}

QVariant LocalStatement::value(int column) const {
    sqlite3_stmt* statement = statement_.get();
    // Asks for the type of the value in the current row, not the declared column type, so one
    // column can give different types from row to row. Columns count from 0, unlike bind
    // positions.
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qint64>(sqlite3_column_int64(statement, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(statement, column));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                sqlite3_column_bytes(statement, column)));
        case SQLITE_BLOB:
            return QVariant(
                QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                           sqlite3_column_bytes(statement, column)));
        default:
            // A database NULL becomes an invalid QVariant, distinct from an empty text.
            return QVariant();
    }
}

void LocalDatabase::Closer::operator()(sqlite3* handle) const {
    // With statements still unfinalized, close_v2 defers the release of the connection until the
    // last of them is finalized.
    sqlite3_close_v2(handle);
}

LocalDatabase::LocalDatabase(std::unique_ptr<sqlite3, Closer> handle, QString path)
    : handle_(std::move(handle)), path_(std::move(path)) {}

LocalDatabase LocalDatabase::create(const QString& hostPath, const QString& locale) {
    // Checked first because SQLITE_OPEN_CREATE opens an existing file without complaint.
    if (QFileInfo::exists(hostPath)) {
        raise(local_db_errors::kAlreadyExists, QStringLiteral("Database already exists."));
    }
    if (!QFileInfo(hostPath).absoluteDir().exists()) {
        raise(local_db_errors::kInvalidPath,
              QStringLiteral("'%1' is not a valid path.").arg(hostPath));
    }
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(hostPath.toUtf8().constData(), &raw,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails; owning it before the check gets
    // it closed on that path too.
    std::unique_ptr<sqlite3, Closer> handle(raw);
    if (code != SQLITE_OK) {
        raiseOpenFailure(code, hostPath, raw);
    }
    LocalDatabase database(std::move(handle), hostPath);
    // The locale is a property of the database, kept where the engine keeps its own.
    database.execute(
        QStringLiteral("CREATE TABLE gx_properties (name TEXT PRIMARY KEY, value TEXT)"));
    QString quoted = locale;
    // The locale goes into the SQL as a literal, so each apostrophe in it is doubled.
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    database.execute(
        QStringLiteral("INSERT INTO gx_properties VALUES ('locale', '%1')").arg(quoted));
    return database;
}

LocalDatabase LocalDatabase::open(const QString& hostPath, Sharing sharing, Access access) {
    // A folder at this path also fails the test and is reported as a file not found.
    if (!QFileInfo(hostPath).isFile()) {
        if (!QFileInfo(hostPath).absoluteDir().exists()) {
            raise(local_db_errors::kInvalidPath,
                  QStringLiteral("'%1' is not a valid path.").arg(hostPath));
        }
        raise(local_db_errors::kFileNotFound,
              QStringLiteral("Could not find file '%1'.").arg(hostPath));
    }
    // Neither choice includes SQLITE_OPEN_CREATE, so a file that vanishes after the check above is
    // not created anew.
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(hostPath.toUtf8().constData(), &raw, flags, nullptr);
    std::unique_ptr<sqlite3, Closer> handle(raw);
    if (code != SQLITE_OK) {
        raiseOpenFailure(code, hostPath, raw);
    }
    // Set before the first read, so the schema check and the exclusive lock below wait for other
    // users too.
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
    // Reading the schema is what tells a database from any other file.
    const int check =
        sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // Opening does not read the file's header, so a foreign file gets this far and fails here with
    // SQLITE_NOTADB, raised as kUnrecognizedFormat. A file of zero bytes passes as an empty
    // database.
    if (check != SQLITE_OK) {
        raiseOpenFailure(check, hostPath, raw);
    }
    if (sharing == Sharing::Exclusive) {
        const int locked =
            sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr,
                         nullptr, nullptr);
        if (locked != SQLITE_OK) {
            raiseOpenFailure(locked, hostPath, raw);
        }
    }
    return LocalDatabase(std::move(handle), hostPath);
}

void LocalDatabase::execute(const QString& sql) {
    // The handle is null in a default-constructed, closed or moved-from database.
    if (!handle_) {
        raise(local_db_errors::kCannotOpen, QStringLiteral("The database is not open."));
    }
    char* message = nullptr;
    const int code =
        sqlite3_exec(handle_.get(), sql.toUtf8().constData(), nullptr, nullptr, &message);
    const QString text = message == nullptr ? QString() : QString::fromUtf8(message);
    // SQLite allocated the message, so it is copied and freed before the raise below can leave the
    // method.
    sqlite3_free(message);
    if (code != SQLITE_OK) {
        raiseStatementFailure(code, text);
    }
}

LocalStatement LocalDatabase::prepare(const QString& sql) {
    if (!handle_) {
        raise(local_db_errors::kCannotOpen, QStringLiteral("The database is not open."));
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    // Only the first statement of the text is compiled; the null last argument discards where the
    // rest begins.
    const int code = sqlite3_prepare_v2(handle_.get(), text.constData(),
                                        static_cast<int>(text.size()), &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, LocalStatement::Finalizer> statement(raw);
    if (code != SQLITE_OK) {
        raiseStatementFailure(code, sqliteMessage(handle_.get()));
    }
    // Blank text or a lone comment compiles to SQLITE_OK with a null statement.
    if (!statement) {
        raise(local_db_errors::kSyntaxError, QStringLiteral("The statement is empty."));
    }
    return LocalStatement(std::move(statement));
}

void LocalDatabase::close() {
    handle_.reset();
    path_.clear();
}

}  // namespace nuvrel
