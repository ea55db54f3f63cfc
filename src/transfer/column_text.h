#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "data/library/bound_value.h"
#include "runtime/string_functions.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

// Columns read as their database's client library gives them, as text (a SQLite column, a line
// of PostgreSQL's COPY), taken as the ODBC drivers take the same text.

BoundValue::Kind boundKindOf(FieldKind kind);

// A number's leading digits as the ODBC drivers read them: 0 when there are none.
double numberOf(QByteArrayView text);
qint64 integerOf(QByteArrayView text);

// "2026-12-14 10:00:00", with or without a "T", seconds or their fractions: its parts; false for
// anything else, which goes to the general renderings.
bool parseTimestamp(QByteArrayView text, TimestampParts& parts);

// The column's value (not NULL) from its UTF-8 text.
void holdColumnText(HeldValue& value, FieldKind kind, QByteArrayView text);

// The column's field through the general renderings; untransferable says why the file cannot
// carry a text, empty when it can.
QString renderedColumnText(const TransferColumn& column, QByteArrayView text,
                           QString& untransferable);

// "1/PARAM": the key columns of the table's current row, whose UTF-8 texts columnText(index)
// gives, as messages name a row.
template <typename ColumnText>
QString keyText(const TransferTable& table, ColumnText columnText) {
    QStringList parts;
    for (const int index : table.keyColumns) {
        parts.append(trimmedSpaces(QString::fromUtf8(columnText(index))));
    }
    return parts.join(QLatin1Char('/'));
}

}  // namespace nuvrel
