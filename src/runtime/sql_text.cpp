/*
 * Builds pieces of SQL text from variants. The type of a value, not its content, picks the literal
 * form: isNumber and isDate sort it, and whatever is neither becomes a quoted text. GxSqlParam
 * judges its single value, while GxSqlInList judges one sample element and renders the whole list
 * in that form.
 */
#include "runtime/sql_text.h"

#include <QDate>
#include <cmath>

#include "platform/platform_settings.h"
#include "runtime/currency.h"
#include "runtime/date_serial.h"
#include "runtime/date_text.h"
#include "runtime/decimal_digits.h"
#include "runtime/number_text.h"

namespace nuvrel {

namespace {

// Narrower than numericValue: Booleans and numeric texts are not numbers here, so the text "12" is
// rendered as '12' with apostrophes.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Float:
        case QMetaType::Double:
        case QMetaType::UChar:
        case QMetaType::SChar:
            return true;
        default:
            return value.typeId() == qMetaTypeId<Currency>();
    }
}

bool isDate(const QVariant& value) {
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

// A text between apostrophes; its own apostrophes doubled so that it stays one literal.
QString quoted(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

}  // namespace

QString GxSqlParam(const QString& sql, const QVariant& value) {
    QString rendered;
    if (isNumber(value)) {
        rendered = defaultText(numericValue(value), platformSettings().regional.decimalSeparator);
    } else if (isDate(value)) {
        rendered = QLatin1Char('#') + GxDateToTextOrEmpty(value, QStringLiteral("mm/dd/yyyy")) +
                   QLatin1Char('#');
    } else {
        rendered = quoted(value.toString());
    }
    QString result = sql;
    // One marker is filled per call, and an SQL text without a marker comes back unchanged.
    const qsizetype marker = result.indexOf(QLatin1Char('?'));
    if (marker >= 0) {
        result.replace(marker, 1, rendered);
    }
    return result;
}

QString GxSqlInList(const QVariant& values, const QVariant& /*ignored*/, const QString& prefix,
                    const QString& suffix) {
    if (values.typeId() != QMetaType::QVariantList) {
        return prefix + suffix;
    }
    const QVariantList list = values.toList();
    if (list.isEmpty()) {
        return prefix + suffix;
    }
    // The element at index 1 decides for the whole list, or the one at index 0 when it is alone.
    // Elements of another type are converted to the sample's form.
    const QVariant& sample = list.size() > 1 ? list[1] : list[0];
    QStringList parts;
    for (const QVariant& element : list) {
        if (isNumber(sample)) {
            // Halves go to the even neighbour, so a list of 1.5 and 2.5 gives "2, 2".
            parts.append(QString::number(static_cast<qint32>(std::nearbyint(element.toDouble()))));
        } else if (isDate(sample)) {
            parts.append(QLatin1Char('#') +
                         GxDateToTextOrEmpty(element, QStringLiteral("mm/dd/yy")) +
                         QLatin1Char('#'));
        } else {
            parts.append(quoted(element.toString()));
        }
    }
    return prefix + parts.join(QStringLiteral(", ")) + suffix;
}

// "ab%c_" becomes "*ab*c?*". A "*" or "?" already in the pattern passes through and also acts as a
// wildcard.
QString GxLikePattern(const QString& pattern) {
    QString wildcard = QLatin1Char('*') + pattern.trimmed() + QLatin1Char('*');
    wildcard.replace(QLatin1Char('%'), QLatin1Char('*'));
    wildcard.replace(QLatin1Char('_'), QLatin1Char('?'));
    return wildcard;
}

}  // namespace nuvrel
