/*
 * Turns column values that arrive as text into typed values or into the transfer file's field
 * text. holdColumnText fills a HeldValue and renderedColumnText builds a string; both choose the
 * conversion by FieldKind and share integerOf and numberOf. Dates part ways: held values go
 * through parseTimestamp, rendered ones through the GxDbTextTo functions.
 */
#include "transfer/column_text.h"

#include <charconv>

#include "runtime/date_building.h"
#include "transfer/table_select.h"
#include "transfer/transfer_fields.h"

namespace nuvrel {

namespace {

// Past the spaces and the plus sign the drivers skip before a number.
const char* numberStart(QByteArrayView text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts neither character, so without this skip " +12" would read as 0.
    while (begin != end && (*begin == ' ' || *begin == '+')) {
        ++begin;
    }
    return begin;
}

}  // namespace

BoundValue::Kind boundKindOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::Short:
            return BoundValue::Kind::Short;
        case FieldKind::Long:
            return BoundValue::Kind::Long;
        case FieldKind::Decimal:
            return BoundValue::Kind::Double;
        case FieldKind::Text:
            return BoundValue::Kind::Text;
        case FieldKind::DateTime:
        case FieldKind::Date:
            return BoundValue::Kind::Timestamp;
    }
    return BoundValue::Kind::None;
}

double numberOf(QByteArrayView text) {
    double value = 0;
    // The error result is ignored on purpose of the default: from_chars leaves value alone when it
    // fails, so an empty text or "abc" gives 0.
    std::from_chars(numberStart(text), text.data() + text.size(), value);
    return value;
}

qint64 integerOf(QByteArrayView text) {
    qint64 value = 0;
    // Reading stops at the first character that is not a digit, so "12.75" gives 12. A number too
    // large for qint64 leaves 0.
    std::from_chars(numberStart(text), text.data() + text.size(), value);
    return value;
}

// The text is matched by fixed positions, and each length test comes before the characters it
// protects are read. When the result is false, parts may already hold the fields read before the
// mismatch, so callers must not use it.
bool parseTimestamp(QByteArrayView text, TimestampParts& parts) {
    const auto digits = [&](qsizetype at, qsizetype count, int& value) {
        if (at + count > text.size()) {
            return false;
        }
        value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return false;
            }
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    parts = {};
    // The size test has to precede text[4] and text[7]; digits checks its own bounds.
    if (!digits(0, 4, parts.year) || text.size() < 10 || text[4] != '-' || text[7] != '-' ||
        !digits(5, 2, parts.month) || !digits(8, 2, parts.day)) {
        return false;
    }
    if (text.size() == 10) {
        return true;
    }
    if ((text[10] != ' ' && text[10] != 'T') || !digits(11, 2, parts.hour) || text.size() < 16 ||
        text[13] != ':' || !digits(14, 2, parts.minute)) {
        return false;
    }
    if (text.size() == 16) {
        return true;
    }
    // digits(17, 2) succeeds only with at least 19 characters, so text[19] is read only when it
    // exists. Fractions are dropped: "10:00:05.123" gives second 5.
    return text[16] == ':' && digits(17, 2, parts.second) && (text.size() == 19 || text[19] == '.');
}

void holdColumnText(HeldValue& value, FieldKind kind, QByteArrayView text) {
    switch (kind) {
        case FieldKind::Short:
        case FieldKind::Long:
            value.setInteger(integerOf(text));
            break;
        case FieldKind::Decimal:
            value.setNumber(numberOf(text));
            break;
        case FieldKind::Text:
            value.setUtf8Text(text);
            break;
        case FieldKind::DateTime:
        case FieldKind::Date: {
            TimestampParts parts;
            if (parseTimestamp(text, parts)) {
                value.setTimestamp(parts);
            } else {
                // A text that parseTimestamp turns down is held as NULL.
                value.setNull();
            }
            break;
        }
    }
}

QString renderedColumnText(const TransferColumn& column, QByteArrayView text,
                           QString& untransferable) {
    switch (column.kind) {
        case FieldKind::Short:
        case FieldKind::Long:
            return renderInteger(integerOf(text));
        case FieldKind::Decimal:
            return renderNumber(Currency::fromDouble(numberOf(text)), column.length,
                                column.decimals);
        case FieldKind::Text: {
            const QString value = QString::fromUtf8(text);
            // Length is counted in UTF-16 units after decoding, so "é" counts as 1 although it
            // takes two UTF-8 bytes. The text is rendered even when a reason is set, and the other
            // kinds leave untransferable untouched, so the caller should pass it in empty.
            untransferable = value.size() > column.width
                                 ? longerThanColumn(value.size(), column.width)
                                 : untransferableText(value, column.width);
            return renderText(value);
        }
        case FieldKind::DateTime:
            return renderDateTime(GxDbTextToDateTime(QString::fromUtf8(text)));
        case FieldKind::Date:
            return renderDate(GxDbTextToDate(QString::fromUtf8(text)));
    }
    return {};
}

}  // namespace nuvrel
