/*
 * Turns numbers into texts and texts into numbers, with a point or the regional decimal separator.
 * Variants enter through numericValue, which settles what counts as a number and raises
 * RuntimeError for the rest, while the functions that read plain texts answer 0 instead.
 * Fixed-width output and GxRound share one path: scale by a power of ten, add one half, take the
 * floor as read with 15 digits, then scale back or write the digits directly. Separator
 * translation rewrites the caller's string in place.
 */
#include "runtime/number_text.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/platform_settings.h"
#include "platform/runtime_error.h"
#include "runtime/currency.h"
#include "runtime/decimal_digits.h"
#include "runtime/number_parsing.h"
#include "runtime/string_functions.h"

namespace nuvrel {

namespace {

const QString kRegionalMark = QStringLiteral("W");

QChar regionalDecimalSeparator() {
    return platformSettings().regional.decimalSeparator;
}

// Derived from the decimal separator, so the two always differ: "." pairs with "," and anything
// else pairs with ".". GxConvDecSep assumes the same pairing, which lets it translate what
// GxFormatNum produces.
QChar regionalGroupSeparator() {
    return regionalDecimalSeparator() == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
}

// 10^exponent; exact for the whole exponents the program uses.
double powerOfTen(double exponent) {
    static constexpr std::array<double, 23> exact{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // The range and whole-number tests must come before the cast, because converting a negative or
    // too large double to an index is undefined. The table ends at 1e22, the largest power of ten
    // that a double holds exactly.
    if (exponent >= 0 && exponent < static_cast<double>(exact.size()) &&
        exponent == std::floor(exponent)) {
        return exact[static_cast<std::size_t>(exponent)];
    }
    return std::pow(10.0, exponent);
}

constexpr double kExactIntegerLimit = 1e15;

// floor of x read with 15 significant digits. Reading with 15 digits only matters when x lies
// within that precision below the next integer; elsewhere floor(x) is the answer already.
double floorOf15Digits(double x) {
    const double whole = std::floor(x);
    // 1.005 * 100 + 0.5 comes out as 100.99999999999999, about 1.4e-14 below 101 and inside the
    // margin of about 2e-12, so the digit reading decides and gives 101. 100.7 lies 0.3 below 101
    // and takes the quick floor. From 1e15 on, 15 digits no longer reach the units, so the quick
    // floor would not match the digit reading.
    if (std::fabs(x) < kExactIntegerLimit && whole + 1.0 - x > std::fabs(x) * 2e-14) {
        return whole;
    }
    return DecimalDigits::of(x).floor();
}

// The integer that rounding to decimals produces before it is scaled back.
double roundedScaled(double value, double decimals) {
    // Reading with 15 digits absorbs the binary error of the product (1.005 → 1.01).
    return floorOf15Digits(value * powerOfTen(decimals) + 0.5);
}

// Divides for positive counts because 100 is exact in a double and 0.01 is not. With -2 decimals,
// 123456 was scaled to 1235 and comes back as 123500.
double scaledBack(double whole, double decimals) {
    return decimals >= 0 ? whole / powerOfTen(decimals) : whole * powerOfTen(-decimals);
}

double roundHalfUp(double value, double decimals) {
    return scaledBack(roundedScaled(value, decimals), decimals);
}

// Text of whole / 10^decimals with exactly max(decimals, 0) fraction digits, for
// |whole| < 1e15. Written from the back into end; answers the first character.
QChar* writeScaledInteger(double whole, int decimals, QChar separator, QChar* end) {
    // The bound of 1e15 on whole keeps this conversion in range and exact.
    auto magnitude = static_cast<std::uint64_t>(std::fabs(whole));
    QChar* p = end;
    for (int i = 0; i < decimals; ++i) {
        *--p = QLatin1Char(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    }
    if (decimals > 0) {
        *--p = separator;
    }
    // Runs at least once, so a value below one keeps its leading zero: whole 5 with 2 decimals
    // gives "0.05".
    do {
        *--p = QLatin1Char(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    // Tests the rounded integer, not the original value: -0.001 at 2 decimals has rounded to 0 and
    // gets no minus sign.
    if (whole < 0) {
        *--p = QLatin1Char('-');
    }
    return p;
}

// Pads on the left to reach length; a longer text keeps its first length characters and loses its
// right end.
QString fitted(QStringView text, int length) {
    if (text.size() >= length) {
        return text.left(length).toString();
    }
    QString result(length, QLatin1Char(' '));
    std::copy(text.begin(), text.end(), result.end() - text.size());
    return result;
}

// Reads a plain text for GxValLong and GxValInt. Unlike the variant overload of the same name it
// never raises for a missing number or an overflow, but answers 0.
template <typename Integer>
Integer integerValue(const QString& text) {
    const std::optional<double> number = leadingNumber(text);
    if (!number) {
        return 0;
    }
    const double rounded = std::nearbyint(*number);  // halves to even
    // The range is tested after rounding: for 16 bits, 32767.4 becomes 32767 and passes, while
    // 32767.5 becomes 32768 and answers 0.
    if (rounded < std::numeric_limits<Integer>::min() ||
        rounded > std::numeric_limits<Integer>::max()) {
        return 0;
    }
    return static_cast<Integer>(rounded);
}

QString numberToText(const QVariant& value, int length, int decimals, QChar decimalSeparator) {
    // Texts leave before the length check, so they are answered whole even with a length below 1.
    // For other values numericValue runs first, so its errors take precedence over the one for the
    // length.
    if (value.typeId() == QMetaType::QString) {
        return value.toString();
    }
    const double v = numericValue(value);
    if (length < 1) {
        throw RuntimeError(runtime_errors::kInvalidProcedureCall,
                           QStringLiteral("Invalid procedure call or argument"));
    }
    const int a = defaultTextLength(v);
    const int b = defaultTextLength(std::floor(v));
    const int fractionDigits = a > b ? a - b - 1 : 0;
    int c = decimals;
    // When the requested decimals do not fit, the fraction gives way. With a = b = 4 and 3
    // decimals, length 6 is below 7, and 6 - 4 - 1 leaves 1 decimal beside the separator. Length 5
    // has no room for a separator and a digit, so c is 0. Length 3 gives c = -1, which rounds to
    // tens.
    if (length < a + decimals - fractionDigits) {
        if (length >= b + 2) {
            c = length - b - 1;
        } else if (length < b) {
            c = length - b;
        } else {
            c = 0;
        }
    }
    const double whole = roundedScaled(v, c);
    if (std::fabs(whole) < kExactIntegerLimit && c >= 0) {
        // At most 15 digits, a sign, a separator and leading zeros of the fraction.
        std::array<QChar, 48> buffer;
        // writeScaledInteger does not check its room, so the count is limited here: at c = 27 it
        // writes at most 28 digits, a separator and a sign. Negative or larger counts, and
        // integers from 1e15 on, go through formatFixed.
        if (c < static_cast<int>(buffer.size()) - 20) {
            QChar* end = buffer.data() + buffer.size();
            const QChar* first = writeScaledInteger(whole, c, decimalSeparator, end);
            return fitted(QStringView(first, end), length);
        }
    }
    return fitted(formatFixed(scaledBack(whole, c), c, decimalSeparator), length);
}

}  // namespace

double numericValue(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool:
            // True counts as -1, where QVariant's own conversion would give 1.
            return value.toBool() ? -1.0 : 0.0;
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Float:
        case QMetaType::Double:
            return value.toDouble();
        case QMetaType::QString:
            if (const std::optional<double> number = numberFromText(value.toString())) {
                return *number;
            }
            break;
        default:
            // The id of a custom type is assigned at run time and cannot be a case label, hence
            // the test under default.
            if (value.typeId() == qMetaTypeId<Currency>()) {
                return value.value<Currency>().toDouble();
            }
            // An empty variant and one holding nullptr end here; other types not handled above,
            // such as dates, fall through to the type mismatch.
            if (!value.isValid() || value.isNull()) {
                throw RuntimeError(runtime_errors::kInvalidUseOfNull,
                                   QStringLiteral("Invalid use of Null"));
            }
            break;
    }
    throw RuntimeError(runtime_errors::kTypeMismatch, QStringLiteral("Type mismatch"));
}

qint32 longValue(const QVariant& value) {
    const double rounded = std::nearbyint(numericValue(value));  // halves to even
    // Written as a negated in-range test so that NaN, for which both comparisons are false, also
    // raises Overflow.
    if (!(rounded >= std::numeric_limits<qint32>::min() &&
          rounded <= std::numeric_limits<qint32>::max())) {
        throw RuntimeError(runtime_errors::kOverflow, QStringLiteral("Overflow"));
    }
    return static_cast<qint32>(rounded);
}

qint16 integerValue(const QVariant& value) {
    // Going through longValue rounds just once and gives the same Overflow error for values beyond
    // either range.
    const qint32 number = longValue(value);
    if (number < std::numeric_limits<qint16>::min() ||
        number > std::numeric_limits<qint16>::max()) {
        throw RuntimeError(runtime_errors::kOverflow, QStringLiteral("Overflow"));
    }
    return static_cast<qint16>(number);
}

QString GxStr(const QVariant& value, int length, int decimals) {
    // Formatting straight with "." gives what translating the regional separator would.
    return numberToText(value, length, decimals, QLatin1Char('.'));
}

QString GxStrLocal(const QVariant& value, int length, int decimals) {
    return numberToText(value, length, decimals, regionalDecimalSeparator());
}

QString GxNumPicture(int length, int decimals) {
    // length counts the integer positions alone: 6 and 2 give "#####0.00", nine characters.
    QString picture(std::max(length - 1, 0), QLatin1Char('#'));
    if (decimals <= 0) {
        return picture + QLatin1Char('0');
    }
    return picture + QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

double GxRound(const QVariant& value, const QVariant& decimals) {
    return roundHalfUp(numericValue(value), numericValue(decimals));
}

double GxTrunc(const QVariant& value, int decimals) {
    const double v = numericValue(value);
    const int extra = defaultTextLength(v) - 3;
    // Enough decimals that formatting never rounds into the kept digits.
    const QString text = formatFixed(v, 1 + std::max(decimals, extra), QLatin1Char('.'));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Cutting the text drops digits toward zero: -2.789 with 2 decimals keeps "-2.78". The cut is
    // limited to 0 because QString::left answers the whole text for a negative count.
    const QString kept = point < 0 ? text : text.left(std::max<qsizetype>(point + 1 + decimals, 0));
    return leadingNumber(kept).value_or(0.0);
}

double GxTruncInt(const QVariant& value, const QVariant& decimals) {
    return GxTrunc(value, static_cast<int>(std::floor(numericValue(decimals))));
}

QString GxSysDecSep() {
    return QString(regionalDecimalSeparator());
}

QString GxConvDecSep(const QString& from, const QString& to, QString& numberText) {
    QString source = from;
    QString target = to;
    // The mark is resolved when just one side carries it; with "W" on both sides, source and
    // target are equal and the text stays as it is.
    if (to == kRegionalMark && from != kRegionalMark) {
        target = GxSysDecSep();
    } else if (from == kRegionalMark && to != kRegionalMark) {
        source = GxSysDecSep();
    }
    if (source == target || source.isEmpty()) {
        return numberText;
    }
    const QString sourceGroup =
        source == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".");
    const QString targetGroup =
        target == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".");
    // From "," to ".", "1.234,56" first becomes "1,234,56" with resumeAt 2. The search from there
    // finds the comma at 5, not the new group character at 1, and the result is "1,234.56".
    qsizetype resumeAt = 0;
    // Equal group characters would be replaced for ever; there is nothing to translate then.
    if (sourceGroup != targetGroup) {
        for (qsizetype at = numberText.indexOf(sourceGroup); at >= 0;
             at = numberText.indexOf(sourceGroup)) {
            numberText.replace(at, sourceGroup.size(), targetGroup);
            resumeAt = at + targetGroup.size();
        }
    }
    // Searching after the last group character keeps it from being taken for the separator.
    if (const qsizetype at = numberText.indexOf(source, resumeAt); at >= 0) {
        numberText.replace(at, source.size(), target);
    }
    return numberText;
}

QString GxFormatNum(const QVariant& value, const QString& picture) {
    QString text = formatNumber(numericValue(value), NumberPicture::parse(picture),
                                regionalDecimalSeparator(), regionalGroupSeparator());
    // With a regional comma, source and target are equal and nothing changes; with a regional
    // point, "1,234.56" becomes "1.234,56".
    return GxConvDecSep(kRegionalMark, QStringLiteral(","), text);
}

QString GxFormatNumPadded(const QVariant& value, const QString& picture) {
    // The picture's own length is the width, so a longer result loses characters on the left.
    return GxPadLeft(GxFormatNum(value, picture), static_cast<int>(picture.size()));
}

double GxTextToNum(QString& numberText, const QString& separator) {
    // The caller's string keeps this translation after the call.
    GxConvDecSep(separator, QStringLiteral("."), numberText);
    return leadingNumber(numberText).value_or(0.0);
}

qint32 GxValLong(const QString& text) {
    return integerValue<qint32>(text);
}

qint16 GxValInt(const QString& text) {
    return integerValue<qint16>(text);
}

}  // namespace nuvrel
