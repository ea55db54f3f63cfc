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
    if (first != last && *first == '+') {
        ++first;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<double> leadingNumber(QStringView text) {
    // Plain digits, as date and number fields mostly are, need no parsing machinery.
    if (!text.isEmpty() && text.size() <= 15) {
        qint64 whole = 0;
        qsizetype i = 0;
        for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
            whole = whole * 10 + (text[i].unicode() - '0');
        }
        if (i == text.size()) {
            return static_cast<double>(whole);
        }
    }
    std::string number;
    bool digitsSeen = false;
    bool pointSeen = false;
    bool exponentSeen = false;
    bool exponentDigitsExpected = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r')) {
            continue;
        }
        const char ascii = c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\0';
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
            number.push_back('e');
            exponentSeen = true;
            exponentDigitsExpected = true;
        } else {
            break;
        }
    }
    if (exponentDigitsExpected) {
        while (!number.empty() &&
               (number.back() == 'e' || number.back() == '-' || number.back() == '+')) {
            number.pop_back();
        }
    }
    if (!digitsSeen) {
        return 0.0;
    }
    return parseAscii(number);  // nothing on overflow
}

std::optional<double> numberFromText(QStringView text) {
    QStringView rest = text.trimmed();
    bool negative = false;
    const auto isSign = [](QChar c) { return c == QLatin1Char('-') || c == QLatin1Char('+'); };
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
    if (number.empty() || number == ".") {
        return std::nullopt;
    }
    const std::optional<double> value = parseAscii(number);
    return value && negative ? std::optional(-*value) : value;
}

}  // namespace nuvrel
