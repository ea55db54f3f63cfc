#pragma once

#include <QList>
#include <QString>

#include "data/odbc/odbc_handle.h"
#include "data/odbc/sql_dialect.h"

namespace nuvrel::odbc {

struct Diagnostic {
    QString sqlState;
    qint32 nativeError = 0;
    QString message;
};

// Every diagnostic record of the handle, oldest first.
QList<Diagnostic> readDiagnostics(const Handle& handle);

// The driver's error as SQL Server numbers it: 2627 duplicate key, 547 foreign key, 1222 lock
// time-out; anything else keeps the driver's own number.
qint32 sqlServerNativeNumber(const Diagnostic& diagnostic, Dialect dialect);

}  // namespace nuvrel::odbc
