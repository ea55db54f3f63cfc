#pragma once

#include <QString>
#include <QStringList>

#include "platform/local_database.h"

namespace nuvrel {

// Field types of the local database, by the engine's numbers.
namespace local_field_type {
inline constexpr short kBoolean = 1;
inline constexpr short kInteger = 3;
inline constexpr short kLong = 4;
inline constexpr short kCurrency = 5;
inline constexpr short kDouble = 7;
inline constexpr short kDate = 8;
inline constexpr short kText = 10;
inline constexpr short kMemo = 12;
}  // namespace local_field_type

// A table being defined: its fields, created together by createTable.
struct LocalTableDefinition {
    QString name;
    QStringList fields;
};

void createTable(LocalDatabase& database, const LocalTableDefinition& table);

// A row of a local table that a procedure is about to change.
struct LocalRecordset {
    LocalDatabase* database = nullptr;
    QString table;
};

// Runs SQL on the program's local database, ignoring every error.
void GxRunSql(const QString& sql);
void GxAddField(LocalTableDefinition& table, const QString& name, short type, short size,
                bool autoIncrement = false);
void GxAddIndex(LocalDatabase& database, const QString& table, const QString& index,
                const QString& fields, bool unique, bool primary);
// Starts editing, waiting out locks by other users (about two seconds between attempts).
// True when at least one retry was needed.
bool GxRecEdit(LocalRecordset& recordset);

}  // namespace nuvrel
