#pragma once

#include <QString>

#include "data/odbc/odbc_handle.h"

namespace nuvrel::db {

enum class ParameterKind { Short, Long, Double, FixedText, VariableText, Date, DateTime };

// A statement parameter: its kind, its value and the indicator the driver reads at execute.
struct Parameter {
    ParameterKind kind = ParameterKind::VariableText;
    int digits = 0;
    int decimals = 0;
    bool isSet = false;
    SQLSMALLINT shortValue = 0;
    SQLINTEGER longValue = 0;
    double doubleValue = 0;
    QString text;
    SQLLEN indicator = 0;
};

// Binds the value as parameter `number` of the statement; a value never set goes as NULL. The
// driver reads the value at execute, so it must stay in place until then.
bool bindParameterValue(SQLHSTMT statement, SQLUSMALLINT number, Parameter& value);

}  // namespace nuvrel::db
