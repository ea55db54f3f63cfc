/*
 * Reads typed values out of raw ODBC buffers and, for rows from elsewhere, fills a buffer of the
 * same layout. A HeldValue sizes its bytes once for its kind and width, a setter writes them, and
 * value() gives a BoundValue that points into them and must not outlive them. Nothing is converted
 * between kinds: a reader of another kind gives zero or empty, and a setter of another kind writes
 * nothing but still clears the null mark.
 */
#include "data/library/bound_value.h"

#include <sql.h>
#include <sqlext.h>

#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace nuvrel {

namespace {

// Copying the bytes works whatever the alignment of data, where a cast pointer would need an
// aligned address.
template <typename Value>
Value read(const std::byte* data) {
    Value value{};
    std::memcpy(&value, data, sizeof value);
    return value;
}

}  // namespace

qint64 BoundValue::integer() const {
    if (isNull_) {
        return 0;
    }
    switch (kind_) {
        case Kind::Short:
            return read<SQLSMALLINT>(data_);
        case Kind::Long:
            return read<SQLINTEGER>(data_);
        default:
            return 0;
    }
}

double BoundValue::number() const {
    return isNull_ || kind_ != Kind::Double ? 0.0 : read<double>(data_);
}

TimestampParts BoundValue::timestamp() const {
    if (isNull_ || kind_ != Kind::Timestamp) {
        return {};
    }
    // The fraction of a second has no place in TimestampParts and is dropped.
    const auto value = read<SQL_TIMESTAMP_STRUCT>(data_);
    return {value.year, value.month, value.day, value.hour, value.minute, value.second};
}

QStringView BoundValue::text() const {
    if (isNull_ || kind_ != Kind::Text) {
        return {};
    }
    // The cast below needs wide characters of 16 bits; a build where they are wider stops here.
    static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));
    const auto* characters = reinterpret_cast<const char16_t*>(data_);
    qsizetype length = 0;
    // The width is tested first, so a text without a NUL ends there and nothing beyond is read.
    while (length < width_ && characters[length] != 0) {
        ++length;
    }
    return QStringView(characters, length);
}

namespace {

std::size_t sizeOf(BoundValue::Kind kind, int width) {
    switch (kind) {
        case BoundValue::Kind::Short:
            return sizeof(SQLSMALLINT);
        case BoundValue::Kind::Long:
            return sizeof(SQLINTEGER);
        case BoundValue::Kind::Double:
            return sizeof(double);
        case BoundValue::Kind::Timestamp:
            return sizeof(SQL_TIMESTAMP_STRUCT);
        case BoundValue::Kind::Text:
            // One character more than the width, for the closing NUL: a width of 10 takes 22
            // bytes.
            return (static_cast<std::size_t>(width) + 1) * sizeof(SQLWCHAR);
        case BoundValue::Kind::None:
            break;
    }
    return 0;
}

// The setters check the kind before calling, as data has room only for a value of its own kind.
template <typename Value>
void write(std::vector<std::byte>& data, const Value& value) {
    std::memcpy(data.data(), &value, sizeof value);
}

}  // namespace

HeldValue::HeldValue(BoundValue::Kind kind, int width)
    : kind_(kind), width_(width), data_(sizeOf(kind, width)) {}

void HeldValue::setInteger(qint64 value) {
    isNull_ = false;
    if (kind_ == BoundValue::Kind::Short) {
        write(data_, static_cast<SQLSMALLINT>(value));
    } else if (kind_ == BoundValue::Kind::Long) {
        write(data_, static_cast<SQLINTEGER>(value));
    }
}

void HeldValue::setNumber(double value) {
    isNull_ = false;
    if (kind_ == BoundValue::Kind::Double) {
        write(data_, value);
    }
}

void HeldValue::setTimestamp(const TimestampParts& value) {
    isNull_ = false;
    if (kind_ == BoundValue::Kind::Timestamp) {
        // Zeroed first, so that the fraction, which is not set below, is 0.
        SQL_TIMESTAMP_STRUCT parts{};
        parts.year = static_cast<SQLSMALLINT>(value.year);
        parts.month = static_cast<SQLUSMALLINT>(value.month);
        parts.day = static_cast<SQLUSMALLINT>(value.day);
        parts.hour = static_cast<SQLUSMALLINT>(value.hour);
        parts.minute = static_cast<SQLUSMALLINT>(value.minute);
        parts.second = static_cast<SQLUSMALLINT>(value.second);
        write(data_, parts);
    }
}

void HeldValue::setText(QStringView value) {
    isNull_ = false;
    if (kind_ != BoundValue::Kind::Text) {
        return;
    }
    const qsizetype kept = std::min<qsizetype>(value.size(), width_);
    // An empty view may hold a null pointer, which memcpy must not be given even for 0 bytes.
    if (kept > 0) {
        std::memcpy(data_.data(), value.utf16(), static_cast<std::size_t>(kept) * sizeof(SQLWCHAR));
    }
    std::memset(data_.data() + kept * static_cast<qsizetype>(sizeof(SQLWCHAR)), 0,
                sizeof(SQLWCHAR));
    // Set with each text, so that no length stays behind from an earlier cut one. With a width of
    // 3, "abcde" keeps "abc" and a whole length of 5.
    wholeLength_ = value.size() > width_ ? value.size() : 0;
}

void HeldValue::setUtf8Text(QByteArrayView value) {
    if (kind_ != BoundValue::Kind::Text) {
        isNull_ = false;
        return;
    }
    // A UTF-8 text never has more UTF-16 units than bytes.
    if (value.size() > width_) {
        // More bytes than the width need not mean too many characters: five two-byte letters are
        // 10 bytes and fit a width of 5. setText decides on the decoded text.
        setText(QString::fromUtf8(value));
        return;
    }
    isNull_ = false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    auto* start = reinterpret_cast<QChar*>(data_.data());
    // appendToBuffer does not check for room; the test above has made sure of it. It answers the
    // position after the last character, where the NUL goes.
    const QChar* end = decoder.appendToBuffer(start, value);
    *reinterpret_cast<char16_t*>(data_.data() + (end - start) * sizeof(SQLWCHAR)) = 0;
    wholeLength_ = 0;
}

BoundValue HeldValue::value() const {
    return BoundValue(kind_, data_.data(), isNull_, width_,
                      kind_ == BoundValue::Kind::Text ? wholeLength_ : 0);
}

}  // namespace nuvrel
