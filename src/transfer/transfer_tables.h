#pragma once

#include <QString>
#include <span>

namespace nuvrel {

// How a column travels between the database and the transfer file.
enum class FieldKind { Short, Long, Decimal, Text, DateTime, Date };

// A column of a transfer table, in the order of the file's line (and of the SELECT).
struct TransferColumn {
    const char* name;
    FieldKind kind;
    int width = 0;    // texts: the read buffer and the INSERT parameter width
    int length = 10;  // numbers: the field's length in the file, Number(length, decimals)
    int decimals = 0;
    int digits = 0;          // numbers: the INSERT parameter's precision
    int parameter = 0;       // 1-based position among the INSERT's parameters
    bool fixedText = false;  // texts: a fixed-width (CHAR) parameter
};

// One of the three parameter tables with the statements that move it.
struct TransferTable {
    const char* name;
    const char* selectName;
    QString selectSql;
    const char* deleteName;
    QString deleteSql;
    const char* insertName;
    QString insertSql;
    std::span<const TransferColumn> columns;
    std::span<const int> keyColumns;  // indexes into columns
};

// DSER, GOBJ and FMSG, in the order of the file.
std::span<const TransferTable> transferTables();
const TransferTable* transferTableNamed(const QString& name);

}  // namespace nuvrel
