#pragma once

#include <QString>
#include <QStringView>

namespace nuvrel {

// Formats a serial with a date picture: d dd ddd dddd, m mm mmm mmmm (minutes right after an
// hour), y yy yyyy, h hh, n nn, s ss, q, w ww, AM/PM am/pm A/P a/p; "/" and ":" are the
// regional date and time separators, "\" makes the next character literal, "…" quotes, any
// other character is copied. Letters are read without regard to case.
QString formatDatePicture(double serial, QStringView picture);

}  // namespace nuvrel
