/*
 * Converts text to a double in two ways. leadingNumber reads as far as the text makes sense as a
 * number and uses "." whatever the region, while numberFromText demands that the whole text be a
 * number and follows the regional separator. Both copy the characters they accept into an ASCII
 * string for parseAscii, which keeps the conversion itself independent of the locale. Short runs
 * of digits and "&" numbers are worked out without it.
 */
#include "runtime/number_parsing.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/platform_settings.h"

namespace nuvrel {

namespace {

std::optional<double> parseAscii(const std::string& number) {
    const char* first = number.data();
    const char* last = first + number.size();
    // std::from_chars takes a leading minus but rejects a plus, so the plus is stepped over.
    if (first != last && *first == '+') {
        ++first;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole string must be consumed and the result finite; "1e999" is out of range and gives
    // nothing.
    if (error != std::errc() || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

int digitValue(QChar c, int radix) {
    const char16_t u = c.unicode();
    // Starting at the radix marks "not a digit", since the final test rejects anything not below
    // it. The same test turns away an 8 in an octal number.
    int value = radix;
    if (u >= '0' && u <= '9') {
        value = u - '0';
    } else if (u >= 'a' && u <= 'f') {
        value = u - 'a' + 10;
    } else if (u >= 'A' && u <= 'F') {
        value = u - 'A' + 10;
    }
    return value < radix ? value : -1;
}

// Keeps two failures apart: without found the text is no "&" number and leadingNumber goes on with
// decimal reading, while found without a value is an overflow that it passes on.
struct RadixNumber {
    bool found = false;
    std::optional<double> value;
};

// "&H1F" (hexadecimal) and "&O17" (octal), blanks skipped. As the platform reads them, a value
// that fits 16 bits is a signed 16-bit one and one that fits 32 bits a signed 32-bit one, so
// &HFFFF is -1; more than 32 bits overflows.
RadixNumber radixNumber(QStringView text) {
    qsizetype i = 0;
    const auto nextNonBlank = [&]() -> QChar {
        while (i < text.size() && isBlank(text[i])) {
            ++i;
        }
        // At the end of the text a null character comes back, which matches neither "&" nor a
        // radix mark, so a lone "&" is not found.
        return i < text.size() ? text[i++] : QChar();
    };
    if (nextNonBlank() != QLatin1Char('&')) {
        return {};
    }
    const QChar mark = nextNonBlank().toUpper();
    const int radix = mark == QLatin1Char('H') ? 16 : (mark == QLatin1Char('O') ? 8 : 0);
    if (radix == 0) {
        return {};
    }
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        if (isBlank(text[i])) {
            continue;
        }
        const int digit = digitValue(text[i], radix);
        if (digit < 0) {
            break;
        }
        value = value * radix + digit;
        // Testing after every digit keeps the 64-bit value from wrapping, however long the text
        // is.
        if (value > 0xFFFFFFFFULL) {
            return {true, std::nullopt};
        }
    }
    // &H8000 gives -32768, but &H10000 no longer fits 16 bits and gives 65536. &HFFFFFFFF is -1
    // again, and "&H" without digits is 0.
    if (value <= 0xFFFF) {
        return {true, static_cast<double>(static_cast<qint16>(static_cast<quint16>(value)))};
    }
    return {true, static_cast<double>(static_cast<qint32>(static_cast<quint32>(value)))};
}

}  // namespace

std::optional<double> leadingNumber(QStringView text) {
    // Plain digits, as date and number fields mostly are, need no parsing machinery.
    if (!text.isEmpty() && text.size() <= 15) {
        // Fifteen digits stay below 2^53, so neither the integer nor the double loses anything. On
        // any other character this result is dropped and the text is read again below.
        qint64 whole = 0;
        qsizetype i = 0;
        for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
            whole = whole * 10 + (text[i].unicode() - '0');
        }
        if (i == text.size()) {
            return static_cast<double>(whole);
        }
    }
    // The "&" counts only as the first non-blank character: "12&H1F" is not a radix number and
    // reads as 12.
    if (text.contains(QLatin1Char('&'))) {
        if (const RadixNumber radix = radixNumber(text); radix.found) {
            return radix.value;
        }
    }
    std::string number;
    bool digitsSeen = false;
    bool pointSeen = false;
    bool exponentSeen = false;
    bool exponentDigitsExpected = false;
    for (const QChar c : text) {
        if (isBlank(c)) {
            continue;
        }
        // Characters outside ASCII become a null, which fits no branch below and so ends the
        // number.
        const char ascii = c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\0';
        // A sign is accepted only at the start or right after the exponent mark, and only one
        // point: "5-3" reads as 5 and "1.2.3" as 1.2.
        if (ascii >= '0' && ascii <= '9') {
            number.push_back(ascii);
            digitsSeen = true;
            exponentDigitsExpected = false;
        } else if ((ascii == '-' || ascii == '+') &&
                   (number.empty() || (exponentSeen && (number.back() == 'e')))) {
            number.push_back(ascii);
        } else if (ascii == '.' && !pointSeen && !exponentSeen) {
            number.push_back(ascii);
            pointSeen = true;
        } else if ((ascii == 'e' || ascii == 'E' || ascii == 'd' || ascii == 'D') && digitsSeen &&
                   !exponentSeen) {
            // A "d" also marks an exponent and is rewritten for std::from_chars: "1D3" gives 1000.
            number.push_back('e');
            exponentSeen = true;
            exponentDigitsExpected = true;
        } else {
            break;
        }
    }
    // An exponent mark that no digit followed is taken off again, or parseAscii would reject the
    // whole number. "3 days" has become "3e" by now and ends as 3.
    if (exponentDigitsExpected) {
        while (!number.empty() &&
               (number.back() == 'e' || number.back() == '-' || number.back() == '+')) {
            number.pop_back();
        }
    }
    // Covers empty texts and those with only a sign or a point.
    if (!digitsSeen) {
        return 0.0;
    }
    return parseAscii(number);  // nothing on overflow
}

std::optional<double> numberFromText(QStringView text) {
    QStringView rest = text.trimmed();
    bool negative = false;
    const auto isSign = [](QChar c) { return c == QLatin1Char('-') || c == QLatin1Char('+'); };
    // Only one sign is taken, the leading one first: "5 -" gives -5, while "-5-" keeps its second
    // sign and fails in the loop below.
    if (!rest.isEmpty() && isSign(rest.front())) {
        negative = rest.front() == QLatin1Char('-');
        rest = rest.mid(1).trimmed();
    } else if (!rest.isEmpty() && isSign(rest.back())) {
        negative = rest.back() == QLatin1Char('-');
        rest = rest.chopped(1).trimmed();
    }
    const QChar separator = platformSettings().regional.decimalSeparator;
    std::string number;
    bool point = false;
    for (const QChar c : rest) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number.push_back(static_cast<char>(c.unicode()));
        } else if (c == separator && !point) {
            number.push_back('.');
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Without this, a text holding just a sign or a separator would reach parseAscii with no digit
    // in it.
    if (number.empty() || number == ".") {
        return std::nullopt;
    }
    const std::optional<double> value = parseAscii(number);
    return value && negative ? std::optional(-*value) : value;
}

}  // namespace nuvrel
