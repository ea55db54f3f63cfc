#include "data/library/parameter.h"

#include <algorithm>

namespace nuvrel::db {

namespace {

// Texts, dates among them, go as UTF-16 text for the server to convert.
bool bindText(SQLHSTMT statement, SQLUSMALLINT number, Parameter& value) {
    if (value.isSet) {
        value.indicator = static_cast<SQLLEN>(value.text.size() * sizeof(SQLWCHAR));
    }
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    SQLULEN size = std::max<SQLULEN>(value.text.size(), 1);
    if (value.kind == ParameterKind::FixedText) {
        sqlType = SQL_WCHAR;
    } else if (value.kind == ParameterKind::Date) {
        sqlType = SQL_TYPE_DATE;
        size = 10;
    } else if (value.kind == ParameterKind::DateTime) {
        sqlType = SQL_TYPE_TIMESTAMP;
        size = 19;
    }
    return odbc::succeeded(SQLBindParameter(
        statement, number, SQL_PARAM_INPUT, SQL_C_WCHAR, sqlType, size, 0, odbc::wide(value.text),
        static_cast<SQLLEN>((value.text.size() + 1) * sizeof(SQLWCHAR)), &value.indicator));
}

}  // namespace

bool bindParameterValue(SQLHSTMT statement, SQLUSMALLINT number, Parameter& value) {
    if (!value.isSet) {
        value.indicator = SQL_NULL_DATA;
    }
    SQLRETURN code = SQL_SUCCESS;
    switch (value.kind) {
        case ParameterKind::FixedText:
        case ParameterKind::VariableText:
        case ParameterKind::Date:
        case ParameterKind::DateTime:
            return bindText(statement, number, value);
        case ParameterKind::Short:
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
