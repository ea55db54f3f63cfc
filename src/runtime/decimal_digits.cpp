/*
 * Writes doubles as decimal text by working on their digits instead of on binary arithmetic.
 * DecimalDigits::of reduces a value to at most 15 significant digits and a point position;
 * roundDigits then rounds that digit string, so 2.675 at two decimals gives 2.68 although the
 * double lies slightly off. formatNumber and formatFixed lay out the rounded digits, the former by
 * a picture that NumberPicture::parse has read. defaultTextLength computes a length from the same
 * digits without building the text, and has to stay in step with the layout of defaultText.
 */
#include "runtime/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace nuvrel {

namespace {

constexpr int kSignificantDigits = 15;

// Digits of value rounded half away from zero to the given number of decimals; the result
// may carry into a new leading digit.
struct RoundedDigits {
    std::string integerPart;  // without leading zeros, may be empty
    std::string fraction;     // exactly the requested decimals
    bool negative = false;
};

RoundedDigits roundDigits(const DecimalDigits& number, int decimals) {
    RoundedDigits result;
    // With 2.675 the digits are "2675" and the point position is 1, so two decimals keep 3 digits.
    // The count can be zero or negative for small values: 0.0006 at two decimals gives -1.
    const int keep = number.pointPosition + decimals;  // digits kept of number.digits
    std::string kept;
    if (keep > 0) {
        for (int i = 0; i < keep; ++i) {
            kept.push_back(i < number.count ? number.digits[i] : '0');
        }
    }
    // A count of exactly 0 can still round up: 0.006 at two decimals keeps nothing, but its first
    // dropped digit is 6, which gives 0.01. Below 0 the first dropped place is a zero, so nothing
    // is rounded.
    const bool roundUp = keep >= 0 && keep < number.count && number.digits[keep] >= '5';
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        // Carries through trailing nines. For 9.996 at two decimals "999" turns into "000" and
        // gets a leading 1, so "1000" splits into "10" and "00".
        while (i >= 0 && kept[i] == '9') {
            kept[i--] = '0';
        }
        if (i >= 0) {
            ++kept[i];
        } else {
            kept.insert(kept.begin(), '1');
        }
    }
    // kept now holds integer digits followed by decimals digits (left-padded when short).
    if (static_cast<int>(kept.size()) < decimals) {
        // Restores the zeros right after the point, which the digits do not hold: 0.012 at three
        // decimals keeps "12" and becomes "012". Without them the substr positions below would be
        // negative.
        kept.insert(kept.begin(), decimals - kept.size(), '0');
    }
    result.integerPart = kept.substr(0, kept.size() - decimals);
    result.fraction = kept.substr(kept.size() - decimals);
    const auto firstNonZero = result.integerPart.find_first_not_of('0');
    result.integerPart =
        firstNonZero == std::string::npos ? std::string() : result.integerPart.substr(firstNonZero);
    const bool allZero =
        result.integerPart.empty() && result.fraction.find_first_not_of('0') == std::string::npos;
    // Decided after rounding, so that -0.004 at two decimals becomes 0.00 without a sign.
    result.negative = number.negative && !allZero;
    return result;
}

QString groupedInteger(const std::string& digits, QChar groupSeparator) {
    QString text;
    const int length = static_cast<int>(digits.size());
    for (int i = 0; i < length; ++i) {
        // A separator goes before each digit that has a multiple of three digits from itself to
        // the end: "1234567" is split before the 2 and the 5.
        if (i > 0 && (length - i) % 3 == 0) {
            text += groupSeparator;
        }
        text += QLatin1Char(digits[i]);
    }
    return text;
}

}  // namespace

namespace {

// Parses "d.ddde±x" into digits without trailing zeros; answers the count of digits read.
int parseScientific(const char* p, const char* end, DecimalDigits& number) {
    // Starts afresh, since DecimalDigits::of may parse twice into the same object.
    number = DecimalDigits();
    if (*p == '-') {
        number.negative = true;
        ++p;
    }
    const char* exponentMark = std::find(p, end, 'e');
    int read = 0;
    for (; p < exponentMark; ++p) {
        if (*p != '.') {
            // Digits beyond the fifteenth are counted but not stored; the count tells the caller
            // that this parse was cut short and has to be repeated on rounded text.
            if (read < kSignificantDigits) {
                number.digits[number.count++] = *p;
            }
            ++read;
        }
    }
    while (number.count > 0 && number.digits[number.count - 1] == '0') {
        --number.count;
    }
    int exponent = 0;
    // from_chars accepts a minus sign but no plus sign, so a plus is skipped first.
    std::from_chars(exponentMark[1] == '+' ? exponentMark + 2 : exponentMark + 1, end, exponent);
    // Scientific form has one digit before the point, while digits are read as 0.digits: 1500 is
    // 1.5e+03, stored as "15" with point position 4.
    number.pointPosition = exponent + 1;
    return read;
}

int digitCount(std::uint64_t value) {
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

}  // namespace

DecimalDigits DecimalDigits::of(double value) {
    DecimalDigits number;
    // Infinities and NaN also come back without digits, so isZero is true for them.
    if (value == 0.0 || !std::isfinite(value)) {
        return number;
    }
    char buffer[40];
    // The shortest form is exact when it fits in 15 digits (it is then the 15-digit rounding);
    // only longer ones need rounding to 15 digits.
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (parseScientific(buffer, result.ptr, number) <= kSignificantDigits) {
        return number;
    }
    // One digit before the point and 14 after it make 15. The sum 0.1 + 0.2 has 17 digits in its
    // shortest form and becomes "3" with point position 0 here.
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                           kSignificantDigits - 1);
    parseScientific(buffer, result.ptr, number);
    return number;
}

double DecimalDigits::floor() const {
    if (isZero()) {
        return 0.0;
    }
    // No digit stands before the point, so the value lies strictly between -1 and 1.
    if (pointPosition <= 0) {
        return negative ? -1.0 : 0.0;
    }
    double integer = 0.0;
    bool fractionNonZero = false;
    for (int i = 0; i < count; ++i) {
        if (i < pointPosition) {
            integer = integer * 10.0 + (digits[i] - '0');
        } else if (digits[i] != '0') {
            fractionNonZero = true;
        }
    }
    // Puts back the trailing zeros that the digits leave out: 1500 holds only "15" and needs two
    // more places.
    for (int i = count; i < pointPosition; ++i) {
        integer *= 10.0;
    }
    if (negative) {
        // A negative value with a fraction goes one further down: -2.5 gives -3.
        return fractionNonZero ? -integer - 1.0 : -integer;
    }
    return integer;
}

int defaultTextLength(double value) {
    const int sign = std::signbit(value) && value != 0.0 ? 1 : 0;
    // Shortcut for whole numbers of at most 15 digits, which also keeps the cast to an integer
    // within range.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        return sign + digitCount(static_cast<std::uint64_t>(std::fabs(value)));
    }
    const DecimalDigits number = DecimalDigits::of(value);
    if (number.isZero()) {
        return 1;
    }
    const int exponent = number.pointPosition - 1;
    // The same limits as the general format at 15 digits in defaultText: 0.0001 is still written
    // out, while 0.00001 becomes 1E-05 and 1e15 becomes 1E+15.
    if (exponent < -4 || exponent >= kSignificantDigits) {
        // d.ddde+xx: mantissa, "e", the exponent's sign and at least two digits.
        const int mantissa = number.count + (number.count > 1 ? 1 : 0);
        return sign + mantissa + 2 +
               std::max(2, digitCount(static_cast<std::uint64_t>(std::abs(exponent))));
    }
    if (number.pointPosition <= 0) {
        // Counts "0.", the zeros after the point and the digits: 0.0625 has point position -1 and
        // three digits, so 2 + 1 + 3 = 6.
        return sign + 2 - number.pointPosition + number.count;
    }
    // A value with a fraction can get here when 15 digits leave no room for it, as with
    // 123456789012345.5.
    if (number.count <= number.pointPosition) {
        return sign + number.pointPosition;
    }
    return sign + number.count + 1;
}

QString defaultText(double value, QChar decimalSeparator) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                            std::chars_format::general, kSignificantDigits);
    QString text = QString::fromLatin1(buffer, end - buffer).toUpper();
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

NumberPicture NumberPicture::parse(QStringView picture) {
    NumberPicture result;
    // The member's default of 1 would force a digit; a picture of only "#" must be able to show
    // zero as nothing.
    result.minimumIntegerDigits = 0;
    // The first pass finds the span from the first to the last picture character. What lies
    // outside becomes prefix and suffix, and other characters inside the span are ignored.
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char('.') ||
            c == QLatin1Char(',')) {
            if (first < 0) {
                first = i;
            }
            last = i;
        }
    }
    if (first < 0) {
        result.prefix = picture.toString();
        return result;
    }
    result.prefix = picture.left(first).toString();
    result.suffix = picture.mid(last + 1).toString();
    bool inFraction = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = picture[i];
        if (c == QLatin1Char('.')) {
            inFraction = true;
        } else if (inFraction) {
            if (c == QLatin1Char('0')) {
                // A "0" makes all decimals up to its place obligatory, including earlier "#"
                // places: "0.0#" gives 1 to 2 decimals, "0.#0" exactly 2.
                result.minimumDecimals = ++result.maximumDecimals;
            } else if (c == QLatin1Char('#')) {
                ++result.maximumDecimals;
            }
        } else if (c == QLatin1Char('0')) {
            ++result.minimumIntegerDigits;
        } else if (c == QLatin1Char(',')) {
            result.groupThousands = true;
        }
    }
    return result;
}

QString formatNumber(double value, const NumberPicture& picture, QChar decimalSeparator,
                     QChar groupSeparator) {
    const RoundedDigits rounded = roundDigits(DecimalDigits::of(value), picture.maximumDecimals);
    std::string integer = rounded.integerPart;
    // Padding comes before grouping, so the added zeros are grouped too: 7 in "0,000" gives
    // "0,007" with a comma as separator.
    if (static_cast<int>(integer.size()) < picture.minimumIntegerDigits) {
        integer.insert(integer.begin(), picture.minimumIntegerDigits - integer.size(), '0');
    }
    std::string fraction = rounded.fraction;
    // Drops zeros only down to the obligatory decimals: 1.5 in "0.0#" is rounded to "50" and shown
    // as 1.5.
    while (static_cast<int>(fraction.size()) > picture.minimumDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }
    QString text = picture.prefix;
    if (rounded.negative) {
        text += QLatin1Char('-');
    }
    text += picture.groupThousands ? groupedInteger(integer, groupSeparator)
                                   : QString::fromLatin1(integer);
    // The separator depends on the picture, not on the digits left: 3 in "0.##" keeps it with
    // nothing after it.
    if (picture.maximumDecimals > 0) {
        text += decimalSeparator + QString::fromLatin1(fraction);
    }
    return text + picture.suffix;
}

QString formatFixed(double value, int decimals, QChar decimalSeparator) {
    const int places = decimals > 0 ? decimals : 0;
    const RoundedDigits rounded = roundDigits(DecimalDigits::of(value), places);
    QString text;
    text.reserve(static_cast<qsizetype>(rounded.integerPart.size() + rounded.fraction.size() + 3));
    if (rounded.negative) {
        text += QLatin1Char('-');
    }
    // Rounding leaves the integer part empty for values below 1, so the leading zero is added
    // here.
    text += rounded.integerPart.empty() ? QStringLiteral("0")
                                        : QString::fromLatin1(rounded.integerPart);
    if (places > 0) {
        text += decimalSeparator;
        text += QString::fromLatin1(rounded.fraction);
    }
    return text;
}

}  // namespace nuvrel
