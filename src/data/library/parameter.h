#pragma once

#include <QString>
#include <vector>

#include "data/odbc/odbc_handle.h"

namespace nuvrel::db {

enum class ParameterKind { Short, Long, Double, FixedText, VariableText, Date, DateTime };

// A statement parameter: its kind, its value and what the driver reads at execute.
struct Parameter {
    ParameterKind kind = ParameterKind::VariableText;
    int digits = 0;  // texts: the declared width
    int decimals = 0;
    bool isSet = false;
    SQLSMALLINT shortValue = 0;
    SQLINTEGER longValue = 0;
    double doubleValue = 0;
    QString text;
    // What the driver reads: a text's UTF-16 characters with a NUL, and the indicator.
    std::vector<SQLWCHAR> buffer;
    SQLLEN indicator = 0;
};

// Puts the value where the driver reads it. True when the text's buffer moved, so that a binding
// made earlier points at memory the parameter no longer uses.
bool stageParameterValue(Parameter& value);

// Copies value's kind and value into slot and stages it there; true when the slot's buffer
// moved. The slots of a batch are bound once and refilled row after row.
bool storeParameterValue(Parameter& slot, const Parameter& value);

// Binds the staged value as parameter `number` of the statement; a value never set goes as NULL.
// The driver reads the value at execute, so it must stay in place until then.
bool bindParameterValue(SQLHSTMT statement, SQLUSMALLINT number, Parameter& value);

}  // namespace nuvrel::db
