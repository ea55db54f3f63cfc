#pragma once

#include <QString>

namespace nuvrel {

// Settings of the database opening, from the program's INI: the token the registration
// procedure receives ([Registration] Token, 32 hexadecimal digits) and the login that a
// configuration of type 2 connects with ([ServerLogin] User and Password, kept encrypted).
struct OpeningSettings {
    QString registrationToken;
    QString serverLoginUser;
    QString serverLoginPassword;

    static OpeningSettings fromProfile(const QString& iniHostFile);
};

OpeningSettings& openingSettings();

// Whether a token may enter the registration statement: exactly 32 hexadecimal digits.
bool isValidRegistrationToken(const QString& token);

}  // namespace nuvrel
