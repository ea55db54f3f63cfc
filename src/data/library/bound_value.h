#pragma once

#include <QStringView>
#include <QtGlobal>
#include <cstddef>

namespace nuvrel {

// A date-time column's parts as the driver gave them.
struct TimestampParts {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The current row's value of a bound column, read where the driver left it: no copy and no text
// in between, for code that runs for every field of every row. Valid until the next fetch.
class BoundValue {
public:
    enum class Kind { None, Short, Long, Double, Timestamp, Text };

    BoundValue() = default;
    BoundValue(Kind kind, const std::byte* data, bool isNull, int width)
        : kind_(kind), data_(data), isNull_(isNull), width_(width) {}

    // None for a column or row that does not exist.
    Kind kind() const { return kind_; }
    bool isNull() const { return isNull_; }
    // Short and Long.
    qint64 integer() const;
    // Double.
    double number() const;
    TimestampParts timestamp() const;
    // Up to the first NUL, within the bound width.
    QStringView text() const;

private:
    Kind kind_ = Kind::None;
    const std::byte* data_ = nullptr;
    bool isNull_ = true;
    int width_ = 0;
};

}  // namespace nuvrel
