#pragma once

#include <QString>
#include <optional>

#include "runtime/currency.h"
#include "transfer/transfer_tables.h"

namespace nuvrel {

// Renderings of the export. Numbers are GxStr's whenever the value fits its field; a value too
// wide is written whole, with its decimals, so that the file never holds another number.
QString renderInteger(qint64 value);
QString renderNumber(Currency value, int length, int decimals);
QString renderDateTime(double value);
QString renderDate(double value);
// A text as the file carries it: trimmed, its line breaks written as "ð". Nothing when it holds
// the field end "¤", which the file cannot carry.
std::optional<QString> renderText(const QString& value);

// A field of the file turned into the value its column takes.
struct FieldValue {
    qint64 integer = 0;
    Currency decimal;
    QString text;
    double date = 0;
};

// The import's conversion of a field's text; problem tells why a value cannot be stored in its
// column (out of the integer range, longer than the text width, beyond the decimal precision).
FieldValue convertField(const TransferColumn& column, const QString& text, QString& problem);

}  // namespace nuvrel
