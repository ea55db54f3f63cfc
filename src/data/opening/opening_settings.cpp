/*
 * Reads the opening's settings from an INI file, holds one shared copy for the program and tests
 * the registration token against a pattern.
 */
#include "data/opening/opening_settings.h"

#include <QRegularExpression>

#include "data/encryption/secret_setting.h"
#include "platform/profile_strings.h"

namespace nuvrel {

OpeningSettings OpeningSettings::fromProfile(const QString& iniHostFile) {
    OpeningSettings settings;
    settings.registrationToken = readProfileString(iniHostFile, QStringLiteral("Registration"),
                                                   QStringLiteral("Token"), QString());
    settings.serverLoginUser = readProfileString(iniHostFile, QStringLiteral("ServerLogin"),
                                                 QStringLiteral("User"), QString());
    settings.serverLoginPassword =
        readSecretSetting(iniHostFile, QStringLiteral("ServerLogin"), QStringLiteral("Password"));
    return settings;
}

OpeningSettings& openingSettings() {
    // Starts with empty texts and keeps them until a caller assigns other settings; the returned
    // reference lets that assignment reach later readers.
    static OpeningSettings settings;
    return settings;
}

bool isValidRegistrationToken(const QString& token) {
    static const QRegularExpression hexadecimal(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hexadecimal.match(token).hasMatch();
}

}  // namespace nuvrel
