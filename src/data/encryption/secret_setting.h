#pragma once

#include <QString>

namespace nuvrel {

// Settings that must not stand in the clear (passwords) are kept in the INI encrypted with the
// site key and a checksum. A value that does not decrypt reads as empty.
QString readSecretSetting(const QString& iniHostFile, const QString& section, const QString& key);
bool writeSecretSetting(const QString& iniHostFile, const QString& section, const QString& key,
                        const QString& plain);

}  // namespace nuvrel
