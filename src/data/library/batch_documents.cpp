/*
 * Turns a flat list of row values into the text documents of a batch: one JSON text, or one array
 * literal per parameter. Both functions walk the values in order and find the column as the index
 * modulo parametersPerRow, which must therefore not be 0 when there are values. Unset values
 * become nulls in either form.
 */
#include "data/library/batch_documents.h"

#include <cmath>

namespace nuvrel::db {

namespace {

// A double written so that it reads back as the same double.
QString exactNumber(double value) {
    // 17 significant digits tell any two doubles apart; 0.1 is written as 0.10000000000000001.
    return QString::number(value, 'g', 17);
}

void appendJsonString(QString& out, const QString& text) {
    out += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
}

void appendJsonValue(QString& out, const Parameter& value) {
    // Tested before the kind, so that an unset text gives a bare null and not an empty string.
    if (!value.isSet) {
        out += QLatin1String("null");
        return;
    }
    switch (value.kind) {
        case ParameterKind::Short:
            out += QString::number(value.shortValue);
            return;
        case ParameterKind::Long:
            out += QString::number(value.longValue);
            return;
        case ParameterKind::Double:
            if (std::isnan(value.doubleValue)) {
                // JSON has no NaN either, so it turns into null; the array form keeps it as NaN.
                out += QLatin1String("null");
            } else if (std::isinf(value.doubleValue)) {
                // JSON has no infinity; SQLite reads a number beyond the largest double as one.
                out += value.doubleValue > 0 ? QLatin1String("9e999") : QLatin1String("-9e999");
            } else {
                out += exactNumber(value.doubleValue);
            }
            return;
        default:
            // Dates take this way too, written from their text.
            appendJsonString(out, value.text);
            return;
    }
}

void appendArrayElement(QString& out, const Parameter& value) {
    if (!value.isSet) {
        // Without quotes this is the null of an array literal; a text that reads NULL is quoted
        // below and stays a text.
        out += QLatin1String("NULL");
        return;
    }
    switch (value.kind) {
        case ParameterKind::Short:
            out += QString::number(value.shortValue);
            return;
        case ParameterKind::Long:
            out += QString::number(value.longValue);
            return;
        case ParameterKind::Double:
            if (std::isnan(value.doubleValue)) {
                out += QLatin1String("NaN");
            } else if (std::isinf(value.doubleValue)) {
                out +=
                    value.doubleValue > 0 ? QLatin1String("Infinity") : QLatin1String("-Infinity");
            } else {
                out += exactNumber(value.doubleValue);
            }
            return;
        default:
            break;
    }
    // The quotes keep commas, braces, blanks and empty texts from being read as array syntax.
    // Inside them only the quote and the backslash need a backslash.
    out += QLatin1Char('"');
    for (const QChar c : value.text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
        }
        out += c;
    }
    out += QLatin1Char('"');
}

}  // namespace

QString jsonRows(std::span<const Parameter> values, std::size_t parametersPerRow) {
    QString out;
    // Twelve characters a value is a starting size; the string grows when the values need more.
    out.reserve(static_cast<qsizetype>(values.size()) * 12 + 2);
    out += QLatin1Char('[');
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t column = i % parametersPerRow;
        // Column 0 starts a row: with two parameters per row, the values 1, 2, 3, 4 give
        // [[1,2],[3,4]].
        if (column == 0) {
            out += i == 0 ? QLatin1String("[") : QLatin1String("],[");
        } else {
            out += QLatin1Char(',');
        }
        appendJsonValue(out, values[i]);
    }
    // Without values no row was opened, so one bracket closes the text to [].
    out += values.empty() ? QLatin1String("]") : QLatin1String("]]");
    return out;
}

QStringList columnArrays(std::span<const Parameter> values, std::size_t parametersPerRow) {
    QStringList arrays(static_cast<qsizetype>(parametersPerRow), QStringLiteral("{"));
    for (std::size_t i = 0; i < values.size(); ++i) {
        QString& array = arrays[static_cast<qsizetype>(i % parametersPerRow)];
        // The first row puts one element in each array, so commas start with the second: with two
        // parameters per row, 1, 2, 3, 4 give {1,3} and {2,4}.
        if (i >= parametersPerRow) {
            array += QLatin1Char(',');
        }
        appendArrayElement(array, values[i]);
    }
    for (QString& array : arrays) {
        array += QLatin1Char('}');
    }
    return arrays;
}

QString arrayElementType(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::Short:
            return QStringLiteral("smallint");
        case ParameterKind::Long:
            return QStringLiteral("integer");
        case ParameterKind::Double:
            return QStringLiteral("float8");
        case ParameterKind::Date:
            return QStringLiteral("date");
        case ParameterKind::DateTime:
            return QStringLiteral("timestamp");
        // Named instead of a default, so that a compiler which checks switches can report a kind
        // added later.
        case ParameterKind::FixedText:
        case ParameterKind::VariableText:
            break;
    }
    return QStringLiteral("text");
}

}  // namespace nuvrel::db
