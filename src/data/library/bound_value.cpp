#include "data/library/bound_value.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>

namespace nuvrel {

namespace {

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
    const auto value = read<SQL_TIMESTAMP_STRUCT>(data_);
    return {value.year, value.month, value.day, value.hour, value.minute, value.second};
}

QStringView BoundValue::text() const {
    if (isNull_ || kind_ != Kind::Text) {
        return {};
    }
    static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));
    const auto* characters = reinterpret_cast<const char16_t*>(data_);
    qsizetype length = 0;
    while (length < width_ && characters[length] != 0) {
        ++length;
    }
    return QStringView(characters, length);
}

}  // namespace nuvrel
