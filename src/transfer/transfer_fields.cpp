/*
 * Turns column values into the text of transfer file fields and field text back into column
 * values. On the way out, the render functions produce the text, and untransferableText tells
 * beforehand whether a text would come back unchanged. On the way in, takeApart tries
 * convertFieldDirect first and calls convertField only when that answers false, so both must give
 * the same value for any text the direct path accepts. A refusal by the direct path is no error:
 * only convertField sets a problem or a warning. The functions keep no state between calls.
 */
#include "transfer/transfer_fields.h"

#include <QDate>
#include <cmath>
#include <limits>
#include <optional>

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

// Both marks are ordinary Windows-1252 letters, so a text holding one could be encoded but would
// be split or gain a line break when read; characterReason refuses such texts.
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
    // Below 10 the answer is one digit, which also keeps zero away from log10. Otherwise 1234.5
    // gives floor(3.09) + 1 = 4 digits, and with two decimals 4 + 3 = 7 characters, or 8 when
    // negative.
    const int integerDigits =
        magnitude < 10 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    return (rounded < 0 ? 1 : 0) + integerDigits + (decimals > 0 ? decimals + 1 : 0);
}

// GxStr trimmed when the value fits; the whole value with its decimals otherwise.
QString fittedNumber(const QVariant& value, double number, int length, int decimals) {
    // Rounding comes before measuring because it can add a digit: 9.996 with two decimals becomes
    // 10.00, five characters instead of four.
    const double rounded = GxRound(number, decimals);
    // One past the limit so that a power of ten at the edge still takes the exact path.
    if (wholeTextLength(rounded, decimals) + 1 > length) {
        const QString whole = formatFixed(rounded, decimals, QLatin1Char('.'));
        // The estimate only decides whether the exact text is worth building; its real size
        // decides the result. With length 10 and no decimals, 1234567890 is estimated at 10 + 1,
        // found to be 10 characters long and still left to GxStr.
        if (whole.size() > length) {
            return whole;
        }
    }
    return GxStr(value, length, decimals).trimmed();
}

QString withLineBreakMarks(QString text) {
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        // The pair goes first, so that a CR LF becomes one mark; replacing CR and LF singly before
        // it would leave two.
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
                // Steps over the LF of a pair, which would otherwise be counted as a lone one.
                // "a\rb\nc\r\nd" counts 2.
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
        // ASCII and U+00A0 to U+00FF have the same codes in Windows-1252 as in Unicode, so only
        // the rest needs the slower question to isAnsiEncodable.
        if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF)) {
            continue;
        }
        qsizetype length = 1;
        // A surrogate pair is taken as one character, so that the message names its real code
        // point and not half of it. No pair fits a single-byte code page, so it is reported
        // without asking.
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

// A text without a number becomes infinity and so fails the same range test as a number too large.
// The test is on the rounded value: for 16 bits, 32767.4 is stored as 32767, while 32767.5 rounds
// to 32768 and is a problem.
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
    // The limit applies after rounding to the column's decimals. With 5 digits and 2 decimals it
    // is 1000: 999.994 passes as 999.99, but 999.996 rounds to 1000.00 and is a problem.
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
        // Control characters other than null, CR and LF pass too, since they need neither a reason
        // nor a longer reading.
        if (u == 0 || u >= 0x80 || u == '\r' || u == '\n') {
            return false;
        }
    }
    return true;
}

// Why a character of the text keeps the file from carrying it; empty when none does.
QString characterReason(QStringView value) {
    // These three tests can't be left to firstCharacterOutsideAnsi, which passes over all three
    // characters as encodable.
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

// Digits only, up to maxDigits of them: their value; nothing otherwise.
std::optional<qint64> plainDigits(QStringView text, qsizetype maxDigits) {
    // The callers' limits, 11 digits at most, keep the sum below far from overflowing 64 bits.
    if (text.isEmpty() || text.size() > maxDigits) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<qint64> plainInteger(QStringView text, qsizetype maxDigits) {
    const bool negative = text.startsWith(QLatin1Char('-'));
    // A lone "-" leaves an empty text, which plainDigits refuses; a "+" is refused as a character
    // that is no digit.
    const std::optional<qint64> magnitude = plainDigits(text.mid(negative ? 1 : 0), maxDigits);
    if (!magnitude) {
        return std::nullopt;
    }
    return negative ? -*magnitude : *magnitude;
}

bool integerDirect(const TransferColumn& column, QStringView text, FieldValue& value) {
    // Nine digits always fit 32 bits, so the range test below matters for Short columns, where
    // -32768 passes and 32768 does not. A valid Long of ten digits, such as 1234567890, goes to
    // convertField.
    const std::optional<qint64> number = plainInteger(text, 9);
    const qint64 limit = column.kind == FieldKind::Short ? 32767 : 2147483647;
    if (!number || *number > limit || *number < -limit - 1) {
        return false;
    }
    value.integer = *number;
    return true;
}

// "-123.45": no more decimals than the column keeps, fewer integer digits than it allows.
bool decimalDirect(const TransferColumn& column, QStringView text, FieldValue& value) {
    const bool negative = text.startsWith(QLatin1Char('-'));
    QStringView digits = text.mid(negative ? 1 : 0);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? digits : digits.left(point);
    const QStringView fraction = point < 0 ? QStringView() : digits.mid(point + 1);
    // With 9 digits and 2 decimals, up to six integer digits are taken here; a seventh goes to
    // convertField. So does "5.", with nothing after its point, and ".5" fails below on its empty
    // integer part.
    if (whole.size() >= column.digits - column.decimals || fraction.size() > column.decimals ||
        fraction.size() > 4 || (point >= 0 && fraction.isEmpty())) {
        return false;
    }
    const std::optional<qint64> integerPart = plainDigits(whole, 11);
    const std::optional<qint64> fractionPart =
        fraction.isEmpty() ? std::optional<qint64>(0) : plainDigits(fraction, 4);
    if (!integerPart || !fractionPart) {
        return false;
    }
    // Indexed by the number of decimals written, to bring them to ten-thousandths: in "123.45" the
    // 45 is multiplied by kScales[2] = 100 and gives 4500. The sum below is right only while
    // Currency::kScale is 10000.
    static constexpr qint64 kScales[] = {10000, 1000, 100, 10, 1};
    const qint64 scaled =
        *integerPart * Currency::kScale + *fractionPart * kScales[fraction.size()];
    // The sign is applied to the whole sum, since an integer part of 0, as in "-0.5", could not
    // carry it.
    value.decimal = Currency::fromScaled(negative ? -scaled : scaled);
    return true;
}

// "dd/mm/yyyy hh:nn:ss" from the year 1000 on, a valid day and time.
bool dateTimeDirect(QStringView text, FieldValue& value) {
    if (text.size() != 19 || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/') ||
        text[10] != QLatin1Char(' ') || text[13] != QLatin1Char(':') ||
        text[16] != QLatin1Char(':')) {
        return false;
    }
    const auto day = plainDigits(text.mid(0, 2), 2);
    const auto month = plainDigits(text.mid(3, 2), 2);
    const auto year = plainDigits(text.mid(6, 4), 4);
    const auto hour = plainDigits(text.mid(11, 2), 2);
    const auto minute = plainDigits(text.mid(14, 2), 2);
    const auto second = plainDigits(text.mid(17, 2), 2);
    // Day and month are left to QDate, which knows the length of each month and refuses 31/02.
    if (!day || !month || !year || !hour || !minute || !second || *year < 1000 || *hour > 23 ||
        *minute > 59 || *second > 59) {
        return false;
    }
    const QDate date(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day));
    if (!date.isValid()) {
        return false;
    }
    value.date = withTime(serialOf(date),
                          timeFromParts(static_cast<double>(*hour), static_cast<double>(*minute),
                                        static_cast<double>(*second)));
    return true;
}

}  // namespace

// Each branch writes to value only just before answering true, so after a false it is as the
// caller passed it.
bool convertFieldDirect(const TransferColumn& column, QStringView text, FieldValue& value) {
    switch (column.kind) {
        case FieldKind::Short:
        case FieldKind::Long:
            return integerDirect(column, text, value);
        case FieldKind::Decimal:
            return decimalDirect(column, text, value);
        case FieldKind::Text: {
            const QStringView trimmed = trimmedSpacesView(text);
            if (trimmed.size() > column.width) {
                return false;
            }
            value.text = trimmed.toString();
            return true;
        }
        case FieldKind::DateTime:
            return dateTimeDirect(text, value);
        case FieldKind::Date:
            // Dates without a time always go to convertField.
            break;
    }
    return false;
}

// The length of 10 is one short for -2147483648, which has 11 characters and is therefore written
// whole by fittedNumber.
QString renderInteger(qint64 value) {
    return fittedNumber(QVariant(static_cast<double>(value)), static_cast<double>(value), 10, 0);
}

QString renderNumber(Currency value, int length, int decimals) {
    return fittedNumber(QVariant::fromValue(value), value.toDouble(), length, decimals);
}

QString renderDateTime(double value) {
    return GxDateToText(value, kDateTimeFilePicture);
}

// The year goes out with two digits, so the century is not in the file; renderDateTime writes all
// four.
QString renderDate(double value) {
    return GxDateToText(value, kDateFilePicture);
}

QString renderText(QStringView value) {
    return withLineBreakMarks(trimmedSpaces(value));
}

QString untransferableText(QStringView text, int width) {
    const QStringView value = trimmedSpacesView(text);
    // A plain text needs neither the character checks nor the count of lone breaks, so one scan
    // settles most of the work.
    const bool plain = isPlainAscii(value);
    if (!plain) {
        if (QString reason = characterReason(value); !reason.isEmpty()) {
            return reason;
        }
    }
    // Each lone CR or LF comes back one character longer. In a column of width 10, "abcd\nefghi"
    // has 10 characters but would be read back as 11, and is refused. A width of 0 skips this
    // test.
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

// The value is filled in even when there is a problem: an integer out of range becomes 0, and a
// text too long is kept whole. The caller must look at problem before storing it.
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
            // A blank field is a legitimate empty date, so a failed reading of it gives no
            // warning.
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
