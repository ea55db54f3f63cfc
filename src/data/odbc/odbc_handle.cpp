/*
 * Allocates an ODBC handle of the given type and frees it at most once, using the null handle to
 * mark both a failed allocation and a handle already freed.
 */
#include "data/odbc/odbc_handle.h"

#include "data/odbc/driver_logs.h"

namespace nuvrel::odbc {

Handle::Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
    if (type == SQL_HANDLE_ENV) {
        // Before any connection reads the drivers' entries.
        keepDriverLogsOff();
    }
    if (!succeeded(SQLAllocHandle(type, parent, &handle_))) {
        handle_ = SQL_NULL_HANDLE;
    }
}

void Handle::reset() {
    if (handle_ != SQL_NULL_HANDLE) {
        SQLFreeHandle(type_, handle_);
        handle_ = SQL_NULL_HANDLE;
    }
}

}  // namespace nuvrel::odbc
