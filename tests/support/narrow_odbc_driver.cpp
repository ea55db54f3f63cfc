// An ODBC driver of the tests' own, loaded by the driver manager from its path, for what no real
// driver here does: it keeps autocommit on whatever it is asked, and takes at most 10 rows a
// block. Every statement answers one integer column of 25 rows (1 to 25); every other call
// succeeds. Its DBMS calls itself "Narrow".

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstring>

namespace {

// Less than kRows, so reading everything takes several blocks: 10, 10 and 5 rows.
constexpr SQLULEN kLargestBlock = 10;
constexpr int kRows = 25;

// The buffers belong to the caller; the driver keeps only their addresses between calls and writes
// to them in SQLFetch, so they must still exist then.
struct Statement {
    SQLULEN blockRows = 1;
    SQLULEN* rowsFetched = nullptr;
    SQLUSMALLINT* rowStatus = nullptr;
    SQLPOINTER target = nullptr;
    SQLLEN targetSize = 0;
    SQLLEN* indicators = nullptr;
    // The number of rows already delivered. Starting at the end means that a statement not yet
    // executed has no rows to fetch.
    int nextRow = kRows;
};

// One type serves environment, connection and statement handles, so SQLFreeHandle can delete any
// of them without looking at the kind. The statement part matters only for statement handles.
struct Object {
    SQLSMALLINT type = 0;
    Statement statement;
};

// Room and length are in bytes, not characters. The length is that of the full text without its
// closing zero, even when the copy is cut, so a caller can see that it was. With 2-byte
// characters, "Narrow" in 8 bytes of room gives "Nar" and a length of 12.
void copyWide(const char* text, SQLPOINTER target, SQLSMALLINT room, SQLSMALLINT* length) {
    const auto size = static_cast<SQLSMALLINT>(std::strlen(text));
    if (length != nullptr) {
        *length = static_cast<SQLSMALLINT>(size * sizeof(SQLWCHAR));
    }
    auto* out = static_cast<SQLWCHAR*>(target);
    if (out == nullptr || room < static_cast<SQLSMALLINT>(sizeof(SQLWCHAR))) {
        return;
    }
    // One character of the room is kept for the closing zero.
    const int fits = std::min<int>(size, room / static_cast<int>(sizeof(SQLWCHAR)) - 1);
    for (int i = 0; i < fits; ++i) {
        out[i] = static_cast<SQLWCHAR>(text[i]);
    }
    out[fits] = 0;
}

// The handle must come from SQLAllocHandle below, because the cast cannot check it.
Statement& statementOf(SQLHSTMT handle) {
    return static_cast<Object*>(handle)->statement;
}

}  // namespace

extern "C" {

// The parent handle is ignored, so nothing ties a statement to its connection. The caller owns the
// new object until it passes it to SQLFreeHandle.
SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE, SQLHANDLE* result) {
    *result = new Object{type, {}};
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT, SQLHANDLE handle) {
    delete static_cast<Object*>(handle);
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) {
    return SQL_SUCCESS;
}

// Any connection string will do. The completed string and its length are left unwritten, so
// callers must not rely on them.
SQLRETURN SQL_API SQLDriverConnectW(SQLHDBC, SQLHWND, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*,
                                    SQLSMALLINT, SQLSMALLINT*, SQLUSMALLINT) {
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC) {
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLGetInfoW(SQLHDBC, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT room,
                              SQLSMALLINT* length) {
    switch (type) {
        case SQL_DBMS_NAME:
            copyWide("Narrow", value, room, length);
            break;
        case SQL_DRIVER_ODBC_VER:
            copyWide("03.00", value, room, length);
            break;
        // Any other question gets an empty text with length 0.
        default:
            copyWide("", value, room, length);
            break;
    }
    return SQL_SUCCESS;
}

// Autocommit stays on: asked to turn it off, the driver says it changed the value.
SQLRETURN SQL_API SQLSetConnectAttrW(SQLHDBC, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER) {
    // ODBC passes integer attributes inside the pointer argument, so the pointer itself is the
    // value and must not be followed.
    if (attribute == SQL_ATTR_AUTOCOMMIT &&
        reinterpret_cast<SQLULEN>(value) == SQL_AUTOCOMMIT_OFF) {
        return SQL_SUCCESS_WITH_INFO;
    }
    return SQL_SUCCESS;
}

// Reading the attribute back is how a caller finds out that autocommit is still on. Other
// attributes succeed with the target left as it was.
SQLRETURN SQL_API SQLGetConnectAttrW(SQLHDBC, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER,
                                     SQLINTEGER*) {
    if (attribute == SQL_ATTR_AUTOCOMMIT && value != nullptr) {
        *static_cast<SQLULEN*>(value) = SQL_AUTOCOMMIT_ON;
    }
    return SQL_SUCCESS;
}

// Commit and rollback succeed with nothing to do, as there is no data to change.
SQLRETURN SQL_API SQLEndTran(SQLSMALLINT, SQLHANDLE, SQLSMALLINT) {
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLSetStmtAttrW(SQLHSTMT handle, SQLINTEGER attribute, SQLPOINTER value,
                                  SQLINTEGER) {
    Statement& statement = statementOf(handle);
    switch (attribute) {
        case SQL_ATTR_ROW_ARRAY_SIZE: {
            const auto asked = reinterpret_cast<SQLULEN>(value);
            // Asked for 25 rows, the driver keeps 10 and answers with SQL_SUCCESS_WITH_INFO; asked
            // for 5, it keeps 5 and answers plain success. SQLGetStmtAttrW then gives the size in
            // force.
            statement.blockRows = std::min(asked, kLargestBlock);
            return asked > kLargestBlock ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
        }
        case SQL_ATTR_ROWS_FETCHED_PTR:
            statement.rowsFetched = static_cast<SQLULEN*>(value);
            break;
        case SQL_ATTR_ROW_STATUS_PTR:
            statement.rowStatus = static_cast<SQLUSMALLINT*>(value);
            break;
        // Attributes without a case are accepted and have no effect.
        default:
            break;
    }
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLGetStmtAttrW(SQLHSTMT handle, SQLINTEGER attribute, SQLPOINTER value,
                                  SQLINTEGER, SQLINTEGER*) {
    if (attribute == SQL_ATTR_ROW_ARRAY_SIZE && value != nullptr) {
        *static_cast<SQLULEN*>(value) = statementOf(handle).blockRows;
    }
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLBindCol(SQLHSTMT handle, SQLUSMALLINT column, SQLSMALLINT, SQLPOINTER target,
                             SQLLEN size, SQLLEN* indicators) {
    // There is just one column, so other bindings are ignored. The C type is not looked at either,
    // and SQLFetch writes 32-bit integers whatever was asked.
    if (column == 1) {
        Statement& statement = statementOf(handle);
        statement.target = target;
        statement.targetSize = size;
        statement.indicators = indicators;
    }
    return SQL_SUCCESS;
}

// The text of the statement is not read. Executing goes back before row 1, and the bindings and
// block size stay.
SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT handle, SQLWCHAR*, SQLINTEGER) {
    statementOf(handle).nextRow = 0;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLPrepareW(SQLHSTMT, SQLWCHAR*, SQLINTEGER) {
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLExecute(SQLHSTMT) {
    return SQL_SUCCESS;
}

// Column 1 of each row, as the 32-bit integer the tests bind.
SQLRETURN SQL_API SQLFetch(SQLHSTMT handle) {
    Statement& statement = statementOf(handle);
    // After the 25th row each further fetch ends here, and the caller's row count keeps its last
    // value.
    if (statement.nextRow >= kRows) {
        return SQL_NO_DATA;
    }
    SQLULEN rows = 0;
    // Stops at the block size or at the last row, whichever comes first: with blocks of 10, the
    // third fetch starts at row 20 and delivers 5.
    for (; rows < statement.blockRows && statement.nextRow < kRows; ++rows) {
        // Raised before use, so the values run from 1 to 25 and equal the row number.
        const SQLINTEGER value = ++statement.nextRow;
        if (statement.target != nullptr) {
            // Binding is by column: row n of the block, counted from 0, lies n times the bound
            // size into the buffer. The size must therefore be 4 for an array of 32-bit integers;
            // with 0, all rows of a block would land on the first.
            std::memcpy(static_cast<char*>(statement.target) +
                            rows * static_cast<SQLULEN>(statement.targetSize),
                        &value, sizeof value);
        }
        if (statement.indicators != nullptr) {
            statement.indicators[rows] = sizeof value;
        }
        if (statement.rowStatus != nullptr) {
            statement.rowStatus[rows] = SQL_ROW_SUCCESS;
        }
    }
    // The last block can be short, and this count tells the caller how many entries are new.
    if (statement.rowsFetched != nullptr) {
        *statement.rowsFetched = rows;
    }
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT handle, SQLUSMALLINT option) {
    // Closing the cursor moves to the end, so a fetch finds no data until SQLExecDirectW runs
    // again. Other options succeed and change nothing; the bound buffers stay bound.
    if (option == SQL_CLOSE) {
        statementOf(handle).nextRow = kRows;
    }
    return SQL_SUCCESS;
}

// There are no diagnostic records, even after SQL_SUCCESS_WITH_INFO, so a caller has to read the
// attribute back to learn what was changed.
SQLRETURN SQL_API SQLGetDiagRecW(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLWCHAR*, SQLINTEGER*,
                                 SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*) {
    return SQL_NO_DATA;
}

SQLRETURN SQL_API SQLGetDiagFieldW(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLSMALLINT, SQLPOINTER,
                                   SQLSMALLINT, SQLSMALLINT*) {
    return SQL_NO_DATA;
}

// Answers 1 whether or not the statement has been executed.
SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT, SQLSMALLINT* count) {
    *count = 1;
    return SQL_SUCCESS;
}

}  // extern "C"
