/*
 * Turns parameter values into ODBC input bindings. A value is stored in a slot, staged into the
 * form the driver reads, and bound by address. The driver reads those addresses only when the
 * statement executes, so a bound slot must stay where it is, and new values can be staged without
 * binding again. Staging reports true when the text buffer has moved, and the parameter must then
 * be bound anew.
 */
#include "data/library/parameter.h"

#include <algorithm>

namespace nuvrel::db {

namespace {

bool isText(ParameterKind kind) {
    return kind == ParameterKind::FixedText || kind == ParameterKind::VariableText ||
           kind == ParameterKind::Date || kind == ParameterKind::DateTime;
}

// The size the statement declares for a text: fixed for the parameter's lifetime, so that a
// binding stays right for every value staged after it.
SQLULEN declaredSize(const Parameter& value) {
    switch (value.kind) {
        case ParameterKind::Date:
            return 10;
        case ParameterKind::DateTime:
            return 19;
        default:
            // One unit of the buffer is the terminator: 21 units declare 20 characters. An empty
            // text with no width has a buffer of 1 and still declares 1. The text must be staged
            // before, since an empty buffer would make the subtraction wrap.
            return static_cast<SQLULEN>(std::max<std::size_t>(value.buffer.size() - 1, 1));
    }
}

// Texts, dates among them, go as UTF-16 text for the server to convert.
bool bindText(SQLHSTMT statement, SQLUSMALLINT number, Parameter& value) {
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    if (value.kind == ParameterKind::FixedText) {
        sqlType = SQL_WCHAR;
    } else if (value.kind == ParameterKind::Date) {
        sqlType = SQL_TYPE_DATE;
    } else if (value.kind == ParameterKind::DateTime) {
        sqlType = SQL_TYPE_TIMESTAMP;
    }
    return odbc::succeeded(SQLBindParameter(
        statement, number, SQL_PARAM_INPUT, SQL_C_WCHAR, sqlType, declaredSize(value), 0,
        value.buffer.data(), static_cast<SQLLEN>(value.buffer.size() * sizeof(SQLWCHAR)),
        &value.indicator));
}

}  // namespace

bool stageParameterValue(Parameter& value) {
    if (!value.isSet) {
        value.indicator = SQL_NULL_DATA;
    }
    if (!isText(value.kind)) {
        if (value.isSet) {
            // Clears the SQL_NULL_DATA an earlier unset value may have left.
            value.indicator = 0;
        }
        return false;
    }
    const auto length = static_cast<std::size_t>(value.text.size());
    const SQLWCHAR* oldPlace = value.buffer.data();
    // The buffer only grows: with digits 10, a text of 4 takes 11 units and a later one of 12
    // takes 13.
    if (value.buffer.size() < length + 1) {
        // At least the declared width, so that a column's texts seldom move the buffer.
        value.buffer.resize(std::max<std::size_t>(length, std::max(value.digits, 0)) + 1);
    }
    static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));
    std::copy_n(value.text.utf16(), length, reinterpret_cast<char16_t*>(value.buffer.data()));
    value.buffer[length] = 0;
    if (value.isSet) {
        // ODBC counts bytes here, without the terminator: "abc" gives 6. An unset value keeps
        // SQL_NULL_DATA, whatever its text.
        value.indicator = static_cast<SQLLEN>(length * sizeof(SQLWCHAR));
    }
    return value.buffer.data() != oldPlace;
}

// Copies member by member so that the slot keeps its own buffer and indicator, whose addresses a
// binding may hold.
bool storeParameterValue(Parameter& slot, const Parameter& value) {
    slot.kind = value.kind;
    slot.digits = value.digits;
    slot.decimals = value.decimals;
    slot.isSet = value.isSet;
    slot.shortValue = value.shortValue;
    slot.longValue = value.longValue;
    slot.doubleValue = value.doubleValue;
    slot.text = value.text;
    return stageParameterValue(slot);
}

bool bindParameterValue(SQLHSTMT statement, SQLUSMALLINT number, Parameter& value) {
    SQLRETURN code = SQL_SUCCESS;
    switch (value.kind) {
        case ParameterKind::FixedText:
        case ParameterKind::VariableText:
        case ParameterKind::Date:
        case ParameterKind::DateTime:
            return bindText(statement, number, value);
        case ParameterKind::Short:
            // Numbers are bound to the slot's own members, so staging never moves them.
            code = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_SSHORT, SQL_SMALLINT,
                                    0, 0, &value.shortValue, 0, &value.indicator);
            break;
        case ParameterKind::Long:
            code = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0,
                                    0, &value.longValue, 0, &value.indicator);
            break;
        case ParameterKind::Double:
            code = SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0,
                                    0, &value.doubleValue, 0, &value.indicator);
            break;
    }
    return odbc::succeeded(code);
}

}  // namespace nuvrel::db
