#pragma once

#include <QString>

namespace nuvrel {

// Keys of the encryption layer. They are settings of the program (INI section [Security]),
// never literals in its code.
struct SecuritySettings {
    QString siteKey;
    QString cookieName;

    static SecuritySettings fromProfile(const QString& iniHostFile);
};

SecuritySettings& securitySettings();

}  // namespace nuvrel
