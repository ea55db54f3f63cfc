/*
 * Reads the diagnostic records an ODBC handle holds and maps a driver's errors to one set of
 * numbers, so that callers can test for the same few cases on each DBMS. SQLite errors are
 * recognised by result code and message text, PostgreSQL errors by SQLSTATE. An error that fits no
 * case passes through with its own number.
 */
#include "data/odbc/diagnostics.h"

namespace nuvrel::odbc {

namespace {

constexpr qint32 kDuplicateKey = 2627;
constexpr qint32 kForeignKey = 547;
constexpr qint32 kLockTimeout = 1222;

constexpr qint32 kSqliteBusy = 5;
constexpr qint32 kSqliteLocked = 6;
constexpr qint32 kSqliteConstraint = 19;

qint32 fromSqlite(const Diagnostic& diagnostic) {
    // SQLite's extended codes keep the primary code in the low byte: 2067 & 0xff gives 19, a
    // constraint.
    const qint32 primary = diagnostic.nativeError & 0xff;
    const QString& message = diagnostic.message;
    if (primary == kSqliteBusy || primary == kSqliteLocked ||
        message.contains(QLatin1String("database is locked"), Qt::CaseInsensitive)) {
        return kLockTimeout;
    }
    if (primary == kSqliteConstraint || message.contains(QLatin1String("constraint failed"))) {
        // The primary code is the same for each kind of constraint, so the message has to tell
        // them apart. Others, such as NOT NULL, keep the driver's number.
        if (message.contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive)) {
            return kForeignKey;
        }
        if (message.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive) ||
            message.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive) ||
            message.contains(QLatin1String("not unique"), Qt::CaseInsensitive)) {
            return kDuplicateKey;
        }
    }
    return diagnostic.nativeError;
}

qint32 fromPostgreSql(const Diagnostic& diagnostic) {
    if (diagnostic.sqlState == QLatin1String("23505")) {
        return kDuplicateKey;
    }
    if (diagnostic.sqlState == QLatin1String("23503")) {
        return kForeignKey;
    }
    if (diagnostic.sqlState == QLatin1String("55P03")) {
        return kLockTimeout;
    }
    return diagnostic.nativeError;
}

}  // namespace

// Records count from 1, and the loop ends at the first number for which the driver has none.
QList<Diagnostic> readDiagnostics(const Handle& handle) {
    QList<Diagnostic> records;
    if (!handle.isValid()) {
        return records;
    }
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[1024];
        SQLSMALLINT length = 0;
        const SQLRETURN code =
            SQLGetDiagRecW(handle.type(), handle.get(), record, state, &native, message,
                           static_cast<SQLSMALLINT>(std::size(message)), &length);
        if (!succeeded(code)) {
            break;
        }
        // The driver reports the whole message's length even when it was cut: 1500 characters
        // leave 1023 in the buffer, before the NUL.
        const qsizetype stored = std::min<qsizetype>(length, std::size(message) - 1);
        records.append({fromWide(state, 5), native, fromWide(message, stored)});
    }
    return records;
}

qint32 sqlServerNativeNumber(const Diagnostic& diagnostic, Dialect dialect) {
    switch (dialect) {
        case Dialect::Sqlite:
            return fromSqlite(diagnostic);
        case Dialect::PostgreSql:
            return fromPostgreSql(diagnostic);
        case Dialect::SqlServer:
        case Dialect::Other:
            break;
    }
    return diagnostic.nativeError;
}

}  // namespace nuvrel::odbc
