#pragma once

#include <QChar>
#include <QString>
#include <string_view>

namespace nuvrel {

// A double as the program's number texts see it: at most 15 significant decimal digits.
struct DecimalDigits {
    bool negative = false;
    // Significant digits without trailing zeros; empty for zero.
    char digits[16] = {};
    int count = 0;
    // Digits before the decimal point: value = 0.digits × 10^pointPosition.
    int pointPosition = 0;

    static DecimalDigits of(double value);

    bool isZero() const { return count == 0; }
    // Largest integer not above the value.
    double floor() const;
};

// Length of the regional number-to-text conversion of value ("shortest form", 15 digits,
// exponent form outside 1E-5 … 1E15): the lengths are all that the callers need of it.
int defaultTextLength(double value);

// The regional number-to-text conversion itself, with the given decimal separator.
QString defaultText(double value, QChar decimalSeparator);

// Options of a numeric picture ("#", "0", ".", ",").
struct NumberPicture {
    int minimumIntegerDigits = 1;
    int minimumDecimals = 0;
    int maximumDecimals = 0;
    bool groupThousands = false;
    QString prefix;
    QString suffix;

    static NumberPicture parse(QStringView picture);
};

// Value rounded half away from zero at the picture's decimals and laid out by it, with
// the given separators; a value that rounds to zero has no sign.
QString formatNumber(double value, const NumberPicture& picture, QChar decimalSeparator,
                     QChar groupSeparator);

// Fixed-point text with exactly decimals fraction digits (none when decimals <= 0).
QString formatFixed(double value, int decimals, QChar decimalSeparator);

}  // namespace nuvrel
