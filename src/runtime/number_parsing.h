#pragma once

#include <QStringView>
#include <optional>

namespace nuvrel {

// The leading number of a text, read as the platform's Val reads it: blanks are skipped
// anywhere, "." is the decimal point, reading stops at the first character that cannot go on;
// no number is 0. Nothing when the number overflows.
std::optional<double> leadingNumber(QStringView text);

// The whole text as a number by the regional conversion: blanks around it are ignored, a sign
// may lead or trail, the regional decimal separator. Nothing when the text is not a number.
std::optional<double> numberFromText(QStringView text);

}  // namespace nuvrel
