/*
 * Reads the encryption settings from the INI and holds the one shared instance, whose strings are
 * empty until a caller assigns them, for instance from fromProfile.
 */
#include "data/encryption/security_settings.h"

#include "platform/profile_strings.h"

namespace nuvrel {

SecuritySettings SecuritySettings::fromProfile(const QString& iniHostFile) {
    const QString section = QStringLiteral("Security");
    return {readProfileString(iniHostFile, section, QStringLiteral("SiteKey"), QString()),
            readProfileString(iniHostFile, section, QStringLiteral("CookieName"), QString())};
}

SecuritySettings& securitySettings() {
    static SecuritySettings settings;
    return settings;
}

}  // namespace nuvrel
