#include "transfer/transfer_fields.h"

#include <cmath>
#include <limits>

#include "platform/ansi_text.h"
#include "runtime/date_parse.h"
#include "runtime/date_serial.h"
#include "runtime/date_text.h"
#include "runtime/decimal_digits.h"
#include "runtime/number_parsing.h"
#include "runtime/number_text.h"
#include "runtime/string_functions.h"

namespace nuvrel {

namespace {

const QChar kFieldEnd(0x00A4);       // ¤
const QChar kLineBreakMark(0x00F0);  // ð
// Literal separators: the file's dates never follow the regional ones.
const QString kDateTimeFilePicture = QStringLiteral("dd\\/mm\\/yyyy hh\\:nn\\:ss");
const QString kDateFilePicture = QStringLiteral("dd\\/mm\\/yy");
const QString kDateReadPicture = QStringLiteral("dd/mm/yy");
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
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        text.replace(QLatin1String("\r\n"), QString(kLineBreakMark));
        text.replace(QLatin1Char('\r'), kLineBreakMark);
        text.replace(QLatin1Char('\n'), kLineBreakMark);
    }
    return text;
}

// A CR or LF that is not part of a CR LF: the import gives it back as CR LF.
qsizetype loneLineBreaks(QStringView text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
                ++i;
            } else {
                ++count;
            }
        } else if (text[i] == QLatin1Char('\n')) {
            ++count;
        }
    }
    return count;
}

QString codePointName(char32_t codePoint) {
    return QStringLiteral("U+%1")
        .arg(static_cast<uint>(codePoint), 4, 16, QLatin1Char('0'))
        .toUpper();
}

// The first character outside the ANSI code page, with its code; empty when there is none.
QString firstCharacterOutsideAnsi(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF)) {
            continue;
        }
        qsizetype length = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            length = 2;
        }
        const QStringView character = text.mid(i, length);
        if (length == 1 && isAnsiEncodable(character)) {
            continue;
        }
        const char32_t codePoint =
            length == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : c.unicode();
        return QStringLiteral("\"%1\" (%2)").arg(character, codePointName(codePoint));
    }
    return {};
}

template <typename Integer>
qint64 integerField(const QString& text, QString& problem) {
    const std::optional<double> number = leadingNumber(text);
    const double rounded =
        number ? std::nearbyint(*number) : std::numeric_limits<double>::infinity();
    if (rounded < std::numeric_limits<Integer>::min() ||
        rounded > std::numeric_limits<Integer>::max()) {
        problem =
            QStringLiteral("fora do intervalo de um inteiro de %1 bits").arg(sizeof(Integer) * 8);
        return 0;
    }
    return static_cast<qint64>(rounded);
}

Currency decimalField(const TransferColumn& column, const QString& text, QString& problem) {
    const std::optional<double> number = leadingNumber(text);
    const double limit = std::pow(10.0, column.digits - column.decimals);
    if (!number || std::fabs(std::round(*number * std::pow(10.0, column.decimals)) /
                             std::pow(10.0, column.decimals)) >= limit) {
        problem = QStringLiteral("mais de %1 dígitos antes do ponto decimal")
                      .arg(column.digits - column.decimals);
        return {};
    }
    return Currency::fromDouble(*number);
}

// Printable ASCII and tabs, as most texts are: no character the file could not carry, no line
// break that could come back longer.
bool isPlainAscii(QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0 || u >= 0x80 || u == '\r' || u == '\n') {
            return false;
        }
    }
    return true;
}

// Why a character of the text keeps the file from carrying it; empty when none does.
QString characterReason(QStringView value) {
    if (value.contains(kFieldEnd)) {
        return QStringLiteral("contém \"¤\", o separador de campos do arquivo");
    }
    if (value.contains(kLineBreakMark)) {
        return QStringLiteral("contém \"ð\", que o arquivo usa para as quebras de linha");
    }
    if (value.contains(QChar(0))) {
        return QStringLiteral("contém o caractere nulo (código 0)");
    }
    if (const QString outside = firstCharacterOutsideAnsi(value); !outside.isEmpty()) {
        return QStringLiteral("contém %1, que o arquivo (Windows-1252) não representa")
            .arg(outside);
    }
    return {};
}

}  // namespace

QString renderInteger(qint64 value) {
    return fittedNumber(QVariant(static_cast<double>(value)), static_cast<double>(value), 10, 0);
}

QString renderNumber(Currency value, int length, int decimals) {
    return fittedNumber(QVariant::fromValue(value), value.toDouble(), length, decimals);
}

QString renderDateTime(double value) {
    return GxDateToText(value, kDateTimeFilePicture);
}

QString renderDate(double value) {
    return GxDateToText(value, kDateFilePicture);
}

QString renderText(QStringView value) {
    return withLineBreakMarks(trimmedSpaces(value));
}

QString untransferableText(QStringView text, int width) {
    const QStringView value = trimmedSpacesView(text);
    const bool plain = isPlainAscii(value);
    if (!plain) {
        if (QString reason = characterReason(value); !reason.isEmpty()) {
            return reason;
        }
    }
    const qsizetype readBack = value.size() + (plain ? 0 : loneLineBreaks(value));
    if (width > 0 && readBack > width) {
        return QStringLiteral(
                   "com as quebras de linha lidas de volta como CR LF teria %1 caracteres, mais "
                   "do que os %2 da coluna")
            .arg(readBack)
            .arg(width);
    }
    return {};
}

FieldConversion convertField(const TransferColumn& column, const QString& text) {
    FieldConversion converted;
    FieldValue& value = converted.value;
    QString& problem = converted.problem;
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
            value.text = trimmedSpaces(text);
            if (value.text.size() > column.width) {
                problem = QStringLiteral("mais longo que %1 caracteres").arg(column.width);
            }
            break;
        case FieldKind::DateTime:
        case FieldKind::Date: {
            short flag = 0;
            value.date = GxTextToDate(
                text, column.kind == FieldKind::Date ? kDateReadPicture : kDateTimeReadPicture,
                flag);
            if (flag != 0 && !trimmedSpaces(text).isEmpty()) {
                converted.warning =
                    QStringLiteral("data inválida: a importação grava a data vazia");
            }
            break;
        }
    }
    return converted;
}

}  // namespace nuvrel
