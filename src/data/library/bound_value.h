#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>
#include <cstddef>
#include <vector>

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
    // wholeLength: the characters of a text the driver had, when more than width fitted; 0 when
    // the text fitted, -1 when cut by an unknown length.
    BoundValue(Kind kind, const std::byte* data, bool isNull, int width, qint64 wholeLength = 0)
        : kind_(kind), data_(data), isNull_(isNull), width_(width), wholeLength_(wholeLength) {}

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
    // A text longer than the bound width: text() holds only its beginning.
    bool isCut() const { return wholeLength_ != 0; }
    // The cut text's length in characters, -1 when the driver did not tell.
    qint64 wholeLength() const { return wholeLength_; }

private:
    Kind kind_ = Kind::None;
    const std::byte* data_ = nullptr;
    bool isNull_ = true;
    int width_ = 0;
    qint64 wholeLength_ = 0;
};

// A column's value held by the program itself, in the layout a bound value reads: for rows
// that come from elsewhere than a bound statement. The value it gives is valid until the next
// set.
class HeldValue {
public:
    // width: the characters a text keeps; a longer one is cut and says its whole length.
    HeldValue(BoundValue::Kind kind, int width);

    void setNull() { isNull_ = true; }
    // Short and Long.
    void setInteger(qint64 value);
    void setNumber(double value);
    void setTimestamp(const TimestampParts& value);
    void setText(QStringView value);
    // The same from UTF-8, decoded straight into the held value.
    void setUtf8Text(QByteArrayView value);

    BoundValue value() const;

private:
    BoundValue::Kind kind_;
    int width_;
    std::vector<std::byte> data_;
    bool isNull_ = true;
    qint64 wholeLength_ = 0;
};

}  // namespace nuvrel
