#pragma once

#include <QChar>
#include <QString>

namespace nuvrel {

// Separators that the program's number and date texts use. They come from the INI, never from
// the host locale, so that files read the same on every machine.
struct RegionalSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');

    // Section [Regional], keys DecimalSeparator, DateSeparator and TimeSeparator; a missing or
    // empty key keeps the default.
    static RegionalSettings fromProfile(const QString& iniHostFile);
};

}  // namespace nuvrel
