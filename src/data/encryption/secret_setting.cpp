/*
 * Passes single INI values through the shared cipher. Both directions use the site key, the same
 * formats and the checksum, so that a value written here can be read back. securitySettings() must
 * hold the site key before either call.
 */
#include "data/encryption/secret_setting.h"

#include "data/encryption/security_settings.h"
#include "data/encryption/vizazez_functions.h"
#include "platform/profile_strings.h"

namespace nuvrel {

namespace {

constexpr qint32 kSixBitText = 1;
constexpr qint32 kAnsiPlain = 3;
constexpr short kWithCheckSum = -1;

}  // namespace

QString readSecretSetting(const QString& iniHostFile, const QString& section, const QString& key) {
    const QString encrypted = readProfileString(iniHostFile, section, key, QString());
    // An empty entry returns before the cipher is touched, so the shared key and formats stay as
    // they were.
    if (encrypted.isEmpty()) {
        return {};
    }
    return GxDecryptEx(encrypted, securitySettings().siteKey, kSixBitText, kAnsiPlain,
                       kWithCheckSum);
}

bool writeSecretSetting(const QString& iniHostFile, const QString& section, const QString& key,
                        const QString& plain) {
    const QString encrypted =
        GxEncryptEx(plain, securitySettings().siteKey, kSixBitText, kAnsiPlain, kWithCheckSum);
    return writeProfileString(iniHostFile, section, key, encrypted);
}

}  // namespace nuvrel
