#include "transfer/transfer_fields.h"

#include <cmath>
#include <limits>

#include "runtime/date_parse.h"
#include "runtime/date_serial.h"
#include "runtime/date_text.h"
#include "runtime/decimal_digits.h"
#include "runtime/number_parsing.h"
#include "runtime/number_text.h"

namespace nuvrel {

namespace {

const QChar kFieldEnd(0x00A4);       // ¤
const QChar kLineBreakMark(0x00F0);  // ð
const QString kDateTimePicture = QStringLiteral("dd/mm/yy");
const QString kDateTimeReadPicture = QStringLiteral("dd/mm/yy hh:nn:ss");

// Characters of the value written whole with its decimals: sign, integer digits, point, decimals.
int wholeTextLength(double rounded, int decimals) {
    const double magnitude = std::fabs(rounded);
    const int integerDigits =
        magnitude < 10 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    return (rounded < 0 ? 1 : 0) + integerDigits + (decimals > 0 ? decimals + 1 : 0);
}

// GxStr trimmed when the value fits; the whole value with its decimals otherwise.
QString fittedNumber(const QVariant& value, double number, int length, int decimals) {
    const double rounded = GxRound(number, decimals);
    // One past the limit so that a power of ten at the edge still takes the exact path.
    if (wholeTextLength(rounded, decimals) + 1 > length) {
        const QString whole = formatFixed(rounded, decimals, QLatin1Char('.'));
        if (whole.size() > length) {
            return whole;
        }
    }
    return GxStr(value, length, decimals).trimmed();
}

QString withLineBreakMarks(QString text) {
    text.replace(QLatin1String("\r\n"), QString(kLineBreakMark));
    text.replace(QLatin1Char('\r'), kLineBreakMark);
    text.replace(QLatin1Char('\n'), kLineBreakMark);
    return text;
}

template <typename Integer>
qint64 integerField(const QString& text, QString& problem) {
    const std::optional<double> number = leadingNumber(text);
    const double rounded =
        number ? std::nearbyint(*number) : std::numeric_limits<double>::infinity();
    if (rounded < std::numeric_limits<Integer>::min() ||
        rounded > std::numeric_limits<Integer>::max()) {
        problem = QStringLiteral("outside the range of a %1-bit integer").arg(sizeof(Integer) * 8);
        return 0;
    }
    return static_cast<qint64>(rounded);
}

Currency decimalField(const TransferColumn& column, const QString& text, QString& problem) {
    const std::optional<double> number = leadingNumber(text);
    const double limit = std::pow(10.0, column.digits - column.decimals);
    if (!number || std::fabs(std::round(*number * std::pow(10.0, column.decimals)) /
                             std::pow(10.0, column.decimals)) >= limit) {
        problem = QStringLiteral("more than %1 digits before the decimal point")
                      .arg(column.digits - column.decimals);
        return {};
    }
    return Currency::fromDouble(*number);
}

}  // namespace

QString renderInteger(qint64 value) {
    return fittedNumber(QVariant(static_cast<double>(value)), static_cast<double>(value), 10, 0);
}

QString renderNumber(Currency value, int length, int decimals) {
    return fittedNumber(QVariant::fromValue(value), value.toDouble(), length, decimals);
}

QString renderDateTime(double value) {
    return GxDateTimeToText(value, 10, 8, kDateTimePicture);
}

QString renderDate(double value) {
    return GxDateToText(value, kDateTimePicture);
}

std::optional<QString> renderText(const QString& value) {
    if (value.contains(kFieldEnd)) {
        return std::nullopt;
    }
    return withLineBreakMarks(value.trimmed());
}

FieldValue convertField(const TransferColumn& column, const QString& text, QString& problem) {
    FieldValue value;
    problem.clear();
    switch (column.kind) {
        case FieldKind::Short:
            value.integer = integerField<qint16>(text, problem);
            break;
        case FieldKind::Long:
            value.integer = integerField<qint32>(text, problem);
            break;
        case FieldKind::Decimal:
            value.decimal = decimalField(column, text, problem);
            break;
        case FieldKind::Text:
            value.text = text.trimmed();
            if (value.text.size() > column.width) {
                problem = QStringLiteral("longer than %1 characters").arg(column.width);
            }
            break;
        case FieldKind::DateTime:
        case FieldKind::Date: {
            short flag = 0;
            value.date = GxTextToDate(
                text, column.kind == FieldKind::Date ? kDateTimePicture : kDateTimeReadPicture,
                flag);
            break;
        }
    }
    return value;
}

}  // namespace nuvrel
