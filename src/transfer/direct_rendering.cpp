/*
 * Renders bound values straight into the bytes of an export line. appendFieldBytes() picks the
 * rendering by the column's kind and first checks that the bound value is of a matching kind. A
 * rendering decides whether it can handle the value before it appends, or takes back what it
 * wrote, so that after a false the line is unchanged and the caller can use the general rendering.
 * True with nothing appended is a valid empty field.
 */
#include "transfer/direct_rendering.h"

#include <QDate>
#include <array>
#include <cmath>
#include <iterator>

#include "platform/ansi_text.h"
#include "runtime/currency.h"

namespace nuvrel {

namespace {

constexpr char16_t kFieldEnd = 0x00A4;       // ¤
constexpr char16_t kLineBreakMark = 0x00F0;  // ð
// Beyond this the general path's doubles are no longer exact to the last decimal.
constexpr qint64 kLargestScaled = 100'000'000'000'000;  // 1e10 with four decimals

// Indexed by a number of decimals from 0 to 4.
constexpr std::array<qint64, 5> kPowersOfTen{1, 10, 100, 1000, 10000};

// Writes the digits of magnitude, at least width of them, at the end of line.
void appendDigits(QByteArray& line, quint64 magnitude, int width = 1) {
    // Filled from the end backwards; 24 places hold the 20 digits of the largest quint64, and
    // width must not exceed them. A 7 with width 2 gives 07, and zero still gives one digit.
    char digits[24];
    char* first = std::end(digits);
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 || std::end(digits) - first < width);
    line.append(first, std::end(digits) - first);
}

// C++ division cuts towards zero, so a negative dividend with a remainder needs one less: -7 by 2
// gives -3 and becomes -4. The divisor must be positive.
qint64 floorDivision(qint64 dividend, qint64 divisor) {
    const qint64 quotient = dividend / divisor;
    return (dividend % divisor != 0 && dividend < 0) ? quotient - 1 : quotient;
}

int digitCount(quint64 magnitude) {
    int count = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++count;
    }
    return count;
}

}  // namespace

bool appendIntegerBytes(QByteArray& line, qint64 value) {
    if (value < 0) {
        line.append('-');
    }
    appendDigits(line, value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value));
    return true;
}

bool appendDecimalBytes(QByteArray& line, double value, int length, int decimals) {
    // Infinity and NaN are turned away before the conversion to a scaled integer.
    if (decimals < 0 || decimals > 4 || !std::isfinite(value)) {
        return false;
    }
    const qint64 scaled = Currency::fromDouble(value).scaled();
    if (scaled > kLargestScaled || scaled < -kLargestScaled) {
        return false;
    }
    // Half up, as the general rounding does: floor(x + 0.5) at the kept decimals.
    const qint64 divisor = kPowersOfTen[4 - decimals];
    // With two decimals the divisor is 100: 1.2345 is scaled to 12345, and 12395 / 100 gives 123,
    // written 1.23. A negative half goes up as well: -1.235 becomes -1.23.
    const qint64 rounded = floorDivision(scaled + divisor / 2, divisor);
    const quint64 magnitude = rounded < 0 ? 0 - static_cast<quint64>(rounded) : rounded;
    const quint64 unit = static_cast<quint64>(kPowersOfTen[decimals]);
    const int integerDigits = digitCount(magnitude / unit);
    const int textLength =
        (rounded < 0 ? 1 : 0) + integerDigits + (decimals > 0 ? decimals + 1 : 0);
    // Close to the field's length the general rules choose between fitting and the whole value.
    if (textLength + 2 > length) {
        return false;
    }
    // The sign is that of the rounded number, so -0.4 without decimals is written 0 and not -0.
    if (rounded < 0) {
        line.append('-');
    }
    appendDigits(line, magnitude / unit);
    if (decimals > 0) {
        line.append('.');
        appendDigits(line, magnitude % unit, decimals);
    }
    return true;
}

bool appendTimestampBytes(QByteArray& line, const TimestampParts& value, FieldKind kind) {
    int year = value.year;
    // The database's first day stands for the empty date, the program's first day.
    if (year == 1 && value.month == 1 && value.day == 1) {
        // Done before the range check, which would otherwise refuse year 1.
        year = 100;
    }
    if (year < 100 || year > 9999 || !QDate::isValid(year, value.month, value.day)) {
        return false;
    }
    // The empty date, without a time, is written as an empty field.
    const bool emptyDate = year == 100 && value.month == 1 && value.day == 1;
    // With a time of day, the empty date of a DateTime is still written in full, as in 01/01/0100
    // 08:30:00.
    if (emptyDate &&
        (kind == FieldKind::Date || (value.hour == 0 && value.minute == 0 && value.second == 0))) {
        return true;
    }
    // A Date column ignores the time, so its parts are not checked there.
    if (kind != FieldKind::Date && (value.hour < 0 || value.hour > 23 || value.minute < 0 ||
                                    value.minute > 59 || value.second < 0 || value.second > 59)) {
        return false;
    }
    appendDigits(line, static_cast<quint64>(value.day), 2);
    line.append('/');
    appendDigits(line, static_cast<quint64>(value.month), 2);
    line.append('/');
    if (kind == FieldKind::Date) {
        // A Date keeps only two digits of its year: 5 March 2024 is written 05/03/24, day first.
        appendDigits(line, static_cast<quint64>(year % 100), 2);
        return true;
    }
    appendDigits(line, static_cast<quint64>(year), 4);
    line.append(' ');
    appendDigits(line, static_cast<quint64>(value.hour), 2);
    line.append(':');
    appendDigits(line, static_cast<quint64>(value.minute), 2);
    line.append(':');
    appendDigits(line, static_cast<quint64>(value.second), 2);
    return true;
}

bool appendTextBytes(QByteArray& line, QStringView value) {
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && value[begin] == u' ') {
        ++begin;
    }
    while (end > begin && value[end - 1] == u' ') {
        --end;
    }
    // One byte a character, written in place: appending them one by one costs more than the rest.
    const qsizetype start = line.size();
    line.resize(start + (end - begin));
    // Taken after the resize, which may move the buffer.
    char* out = line.data() + start;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = value[i].unicode();
        int byte = c;
        if (c < 0x80) {
            byte = c == 0 || c == u'\r' || c == u'\n' ? -1 : c;
        } else {
            // The two marks have a meaning in the file, so a text that contains one is not written
            // here.
            byte = c == kFieldEnd || c == kLineBreakMark ? -1 : ansiByteOf(c);
        }
        if (byte < 0) {
            // Drops both the bytes already written and the room reserved for the rest.
            line.truncate(start);
            return false;
        }
        *out++ = static_cast<char>(byte);
    }
    return true;
}

bool appendFieldBytes(QByteArray& line, const TransferColumn& column, const BoundValue& value) {
    if (value.isNull()) {
        return false;
    }
    switch (column.kind) {
        case FieldKind::Short:
        case FieldKind::Long:
            return (value.kind() == BoundValue::Kind::Short ||
                    value.kind() == BoundValue::Kind::Long) &&
                   appendIntegerBytes(line, value.integer());
        case FieldKind::Decimal:
            return value.kind() == BoundValue::Kind::Double &&
                   appendDecimalBytes(line, value.number(), column.length, column.decimals);
        case FieldKind::Text:
            return value.kind() == BoundValue::Kind::Text && !value.isCut() &&
                   appendTextBytes(line, value.text());
        case FieldKind::DateTime:
        case FieldKind::Date:
            return value.kind() == BoundValue::Kind::Timestamp &&
                   appendTimestampBytes(line, value.timestamp(), column.kind);
    }
    return false;
}

}  // namespace nuvrel
