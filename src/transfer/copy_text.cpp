/*
 * Turns lines of COPY text into fields and back. Reading unescapes a line into one buffer and
 * notes where each column's bytes start and how long they are, so the views handed out point into
 * that buffer and hold until the next read. Writing appends rows to another buffer, which grows
 * until it is cleared. The reader accepts more escapes than the writer produces, octal and
 * hexadecimal ones among them.
 */
#include "transfer/copy_text.h"

#include "data/access/cs_values.h"

namespace nuvrel {

namespace {

// The character a backslash sequence stands for; octal and hexadecimal ones are read apart.
char unescaped(char c) {
    switch (c) {
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'v':
            return '\v';
        default:
            // A backslash before any other character yields that character, which covers the
            // doubled backslash and an escaped tab.
            return c;
    }
}

int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    // A digit too large for the base is no digit: '9' gives 9, which is not below 8, so an octal
    // sequence ends before it.
    return value < base ? value : -1;
}

// \123 (octal, up to three digits) or \x4F (hexadecimal, up to two): the byte, and where the
// sequence ends; false when the backslash starts neither.
bool numericEscape(QByteArrayView line, qsizetype& at, char& byte) {
    int base = 8;
    int maxDigits = 3;
    qsizetype digits = at + 1;
    // An x counts only with a hexadecimal digit after it; otherwise it fails the octal test below
    // and is read as a plain x.
    if (line[at] == 'x' && at + 1 < line.size() && digitValue(line[at + 1], 16) >= 0) {
        base = 16;
        maxDigits = 2;
    } else if (digitValue(line[at], 8) < 0) {
        return false;
    } else {
        digits = at;
    }
    int value = 0;
    int count = 0;
    while (count < maxDigits && digits < line.size() && digitValue(line[digits], base) >= 0) {
        value = value * base + digitValue(line[digits], base);
        ++digits;
        ++count;
    }
    // Only the low byte is kept: \101 gives 65, while \777 gives 511 and becomes 255.
    byte = static_cast<char>(value);
    at = digits;
    return true;
}

}  // namespace

void CopyTextRow::read(QByteArrayView line, std::size_t columns) {
    if (line.endsWith('\n')) {
        line.chop(1);
    }
    // Resizing to zero keeps the allocation for the next row, which clear() would give up.
    bytes_.resize(0);
    // Every field starts out null, so the columns a short line lacks read as NULL.
    fields_.assign(columns, Field{});
    std::size_t column = 0;
    qsizetype at = 0;
    while (column < columns) {
        Field& field = fields_[column];
        field.start = bytes_.size();
        // \N means NULL only as the whole field; with more text behind it, it is unescaped like
        // any other sequence. A field with no bytes at all is an empty text, not NULL.
        if (line.sliced(at).startsWith("\\N") && (at + 2 == line.size() || line[at + 2] == '\t')) {
            at += 2;
        } else {
            field.null = false;
            while (at < line.size() && line[at] != '\t') {
                // A backslash that ends the line has nothing to escape and is kept as it is.
                if (line[at] != '\\' || at + 1 == line.size()) {
                    bytes_.append(line[at++]);
                    continue;
                }
                ++at;
                char byte = 0;
                if (numericEscape(line, at, byte)) {
                    bytes_.append(byte);
                } else {
                    bytes_.append(unescaped(line[at++]));
                }
            }
            field.length = bytes_.size() - field.start;
        }
        ++column;
        if (at >= line.size()) {
            break;
        }
        ++at;  // the tab
    }
}

bool CopyTextRow::isNull(std::size_t column) const {
    return column >= fields_.size() || fields_[column].null;
}

QByteArrayView CopyTextRow::field(std::size_t column) const {
    if (isNull(column)) {
        return {};
    }
    return QByteArrayView(bytes_).sliced(fields_[column].start, fields_[column].length);
}

void CopyTextLines::write(std::span<const TransferColumn> columns,
                          std::span<const FieldValue> values) {
    for (std::size_t i = 0; i < columns.size() && i < values.size(); ++i) {
        if (i > 0) {
            bytes_.append('\t');
        }
        writeField(columns[i], values[i]);
    }
    bytes_.append('\n');
}

void CopyTextLines::write(qint64 line, std::span<const TransferColumn> columns,
                          std::span<const FieldValue> values) {
    bytes_.append(QByteArray::number(line));
    bytes_.append('\t');
    write(columns, values);
}

void CopyTextLines::writeField(const TransferColumn& column, const FieldValue& value) {
    switch (column.kind) {
        case FieldKind::Short:
        case FieldKind::Long:
            bytes_.append(QByteArray::number(value.integer));
            break;
        case FieldKind::Decimal: {
            // Exact, from the four decimals the file's value has.
            const qint64 scaled = value.decimal.scaled();
            // Negated as unsigned, since the lowest qint64 has no positive counterpart. The sign
            // is written apart because the whole part may be zero: -5000 gives -0.5000.
            const quint64 magnitude =
                scaled < 0 ? 0 - static_cast<quint64>(scaled) : static_cast<quint64>(scaled);
            if (scaled < 0) {
                bytes_.append('-');
            }
            bytes_.append(QByteArray::number(magnitude / Currency::kScale));
            bytes_.append('.');
            // The padding keeps the decimal places: a remainder of 5 is written 0005.
            bytes_.append(QByteArray::number(magnitude % Currency::kScale).rightJustified(4, '0'));
            break;
        }
        case FieldKind::Text:
            writeText(value.text.toUtf8());
            break;
        case FieldKind::DateTime:
            bytes_.append(dateTimeParameterText(value.date).toLatin1());
            break;
        case FieldKind::Date:
            bytes_.append(dateParameterText(value.date).toLatin1());
            break;
    }
}

// Backslash, tab and the line breaks are written as their sequences; every other byte as it is.
void CopyTextLines::writeText(QByteArrayView text) {
    // Going byte by byte cannot split a character: in UTF-8 the bytes of a multi-byte character
    // are all 0x80 or above, so none equals a backslash, tab or line break.
    for (const char c : text) {
        switch (c) {
            case '\\':
                bytes_.append("\\\\");
                break;
            case '\t':
                bytes_.append("\\t");
                break;
            case '\n':
                bytes_.append("\\n");
                break;
            case '\r':
                bytes_.append("\\r");
                break;
            default:
                bytes_.append(c);
        }
    }
}

}  // namespace nuvrel
