#include "platform/local_database.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>

#include "platform/runtime_error.h"

namespace nuvrel {

namespace {

constexpr int kBusyTimeoutMilliseconds = 2000;

[[noreturn]] void raise(int number, const QString& description) {
    throw RuntimeError(number, description);
}

QString sqliteMessage(sqlite3* handle) {
    return handle == nullptr ? QString() : QString::fromUtf8(sqlite3_errmsg(handle));
}

[[noreturn]] void raiseOpenFailure(int code, const QString& path, sqlite3* handle) {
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
            if (!QFileInfo(path).absoluteDir().exists()) {
                raise(local_db_errors::kInvalidPath,
                      QStringLiteral("'%1' is not a valid path.").arg(path));
            }
            raise(local_db_errors::kCannotOpen,
                  QStringLiteral("Cannot open the file '%1': it is opened exclusively by another "
                                 "user, or you need permission to view its data.")
                      .arg(path));
        default:
            raise(code, sqliteMessage(handle));
    }
}

}  // namespace

void LocalDatabase::Closer::operator()(sqlite3* handle) const {
    sqlite3_close_v2(handle);
}

LocalDatabase::LocalDatabase(std::unique_ptr<sqlite3, Closer> handle, QString path)
    : handle_(std::move(handle)), path_(std::move(path)) {}

LocalDatabase LocalDatabase::create(const QString& hostPath, const QString& locale) {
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
    std::unique_ptr<sqlite3, Closer> handle(raw);
    if (code != SQLITE_OK) {
        raiseOpenFailure(code, hostPath, raw);
    }
    LocalDatabase database(std::move(handle), hostPath);
    // The locale is a property of the database, kept where the engine keeps its own.
    database.execute(
        QStringLiteral("CREATE TABLE gx_properties (name TEXT PRIMARY KEY, value TEXT)"));
    QString quoted = locale;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    database.execute(
        QStringLiteral("INSERT INTO gx_properties VALUES ('locale', '%1')").arg(quoted));
    return database;
}

LocalDatabase LocalDatabase::open(const QString& hostPath, Sharing sharing, Access access) {
    if (!QFileInfo(hostPath).isFile()) {
        if (!QFileInfo(hostPath).absoluteDir().exists()) {
            raise(local_db_errors::kInvalidPath,
                  QStringLiteral("'%1' is not a valid path.").arg(hostPath));
        }
        raise(local_db_errors::kFileNotFound,
              QStringLiteral("Could not find file '%1'.").arg(hostPath));
    }
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(hostPath.toUtf8().constData(), &raw, flags, nullptr);
    std::unique_ptr<sqlite3, Closer> handle(raw);
    if (code != SQLITE_OK) {
        raiseOpenFailure(code, hostPath, raw);
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
    // Reading the schema is what tells a database from any other file.
    const int check =
        sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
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
    if (!handle_) {
        raise(local_db_errors::kCannotOpen, QStringLiteral("The database is not open."));
    }
    char* message = nullptr;
    const int code =
        sqlite3_exec(handle_.get(), sql.toUtf8().constData(), nullptr, nullptr, &message);
    const QString text = message == nullptr ? QString() : QString::fromUtf8(message);
    sqlite3_free(message);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        raise(local_db_errors::kTableLocked, text);
    }
    if (code != SQLITE_OK) {
        raise(local_db_errors::kSyntaxError, text);
    }
}

void LocalDatabase::close() {
    handle_.reset();
    path_.clear();
}

}  // namespace nuvrel
