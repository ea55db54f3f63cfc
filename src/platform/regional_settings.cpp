/*
 * Reads the three separators from the INI, starting from the defaults in RegionalSettings and
 * handing each to separatorSetting() as its own fallback.
 */
#include "platform/regional_settings.h"

#include "platform/profile_strings.h"

namespace nuvrel {

namespace {

QChar separatorSetting(const QString& iniHostFile, const QString& key, QChar fallback) {
    const QString value =
        readProfileString(iniHostFile, QStringLiteral("Regional"), key, QString());
    // Only the first character counts: ".," gives ".". The value arrives trimmed and unquoted, so
    // a blank separator must be written in quotes.
    return value.isEmpty() ? fallback : value.front();
}

}  // namespace

RegionalSettings RegionalSettings::fromProfile(const QString& iniHostFile) {
    RegionalSettings settings;
    settings.decimalSeparator = separatorSetting(iniHostFile, QStringLiteral("DecimalSeparator"),
                                                 settings.decimalSeparator);
    settings.dateSeparator =
        separatorSetting(iniHostFile, QStringLiteral("DateSeparator"), settings.dateSeparator);
    settings.timeSeparator =
        separatorSetting(iniHostFile, QStringLiteral("TimeSeparator"), settings.timeSeparator);
    return settings;
}

}  // namespace nuvrel
