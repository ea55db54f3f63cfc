#pragma once

#include <QByteArray>
#include <QStringView>

#include "data/library/bound_value.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

// The export's renderings written straight from a bound value into the file's bytes
// (Windows-1252), for the values most rows hold: no text in between. Each answers false,
// appending nothing, for a value it leaves to the general renderings (transfer_fields.h), which
// give the same bytes for everything these cover: a NULL, a number too wide for its field, a
// date outside the years 100 to 9999, a text with a line break or a character to be checked.
bool appendIntegerBytes(QByteArray& line, qint64 value);
bool appendDecimalBytes(QByteArray& line, double value, int length, int decimals);
bool appendTimestampBytes(QByteArray& line, const TimestampParts& value, FieldKind kind);
bool appendTextBytes(QByteArray& line, QStringView value);

bool appendFieldBytes(QByteArray& line, const TransferColumn& column, const BoundValue& value);

}  // namespace nuvrel
