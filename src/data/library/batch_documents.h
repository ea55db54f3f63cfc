#pragma once

#include <QString>
#include <QStringList>
#include <span>

#include "data/library/parameter.h"

namespace nuvrel::db {

// The rows of a batch, each the values of a row's parameters in order, as the documents an
// INSERT rewritten to read documents takes (see documentInsertIgnoringDuplicates).

// SQLite: one JSON array of rows, each an array of values.
QString jsonRows(std::span<const Parameter> values, std::size_t parametersPerRow);
// PostgreSQL: one array literal per parameter, holding that parameter's value of every row.
QStringList columnArrays(std::span<const Parameter> values, std::size_t parametersPerRow);
// The PostgreSQL element type of a parameter's array.
QString arrayElementType(ParameterKind kind);

}  // namespace nuvrel::db
