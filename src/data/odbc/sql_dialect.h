#pragma once

#include <QString>

namespace nuvrel::odbc {

// The DBMS on the other end of a connection, as far as the program's SQL cares.
enum class Dialect { SqlServer, PostgreSql, Sqlite, Other };

// From the driver's SQL_DBMS_NAME.
Dialect dialectOfDbms(const QString& dbmsName);

// The program's SQL Server text for the connected DBMS, rewritten token by token and never
// inside string literals: [x] → "x", WITH (NOLOCK) and (NOLOCK) dropped, convert(t, x) →
// CAST(x AS t), EXECUTE p 'a' → CALL p('a') (PostgreSQL) or INSERT INTO p VALUES ('a') (SQLite).
QString rewriteSql(const QString& sql, Dialect dialect);

// The text with its WITH (NOLOCK) and (NOLOCK) hints dropped, and nothing else changed.
QString withoutNoLockHints(const QString& sql);

// An INSERT ... VALUES (...) of the given number of rows in one statement, leaving out rows
// whose key exists instead of failing, for the DBMS that can say so in its SQL (PostgreSQL,
// SQLite); an empty text where it cannot.
QString multiRowInsertIgnoringDuplicates(const QString& nativeSql, int rows, Dialect dialect);

// A statement that holds a table for the running transaction, letting others read it but not
// change it until the commit (PostgreSQL, SQL Server); an empty text where the DBMS takes such a
// lock by itself with the first write (SQLite).
QString lockTableSql(const QString& table, Dialect dialect);

// A query answering the server's clock as "yyyy-mm-dd hh:nn:ss".
QString serverNowSql(Dialect dialect);

}  // namespace nuvrel::odbc
