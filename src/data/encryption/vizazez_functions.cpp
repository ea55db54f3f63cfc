/*
 * Offers the shared cipher as free functions. Those that encrypt or decrypt first set all formats
 * on the one shared object, then set up a key if they take a key or a site flag. Formats and key
 * stay behind after the call, so the functions without either work with the key set up last.
 */
#include "data/encryption/vizazez_functions.h"

#include "data/encryption/security_settings.h"
#include "data/encryption/vizazez.h"
#include "data/encryption/web_cookies.h"

namespace nuvrel {

namespace {

// Sets all three fields together, since the shared object still holds those of the call before.
VIZazez& configured(short encodeFormat, bool useCheckSum, short plainFormat) {
    VIZazez& cipher = sharedVIZazez();
    cipher.EncodeFormat = encodeFormat;
    cipher.UseCheckSum = useCheckSum ? -1 : 0;
    cipher.PlainFormat = plainFormat;
    return cipher;
}

// Both directions of the site and checksum functions take their formats from here, so that they
// agree.
VIZazez& forSite() {
    return configured(1, true, 3);
}

// The key of the site, or the one of the session's cookie.
short setUpSiteKey(VIZazez& cipher, short siteFlag, short requireCookie) {
    if (siteFlag != 0) {
        cipher.InitEncript(securitySettings().siteKey);
        return 0;
    }
    // A required cookie that is missing gives -1 and leaves the key in force alone; when it is not
    // required, a new random key is set up instead.
    return cipher.InitEncriptWEB(requireCookie, securitySettings().cookieName);
}

QString decrypted(VIZazez& cipher, const QString& text) {
    QString plain;
    // A failed checksum and an empty plain text look the same to the caller.
    return cipher.Decript(text, plain) == 0 ? plain : QString();
}

}  // namespace

QString GxWebCookieKey() {
    return GxGetCookie(securitySettings().cookieName);
}

QString GxEncryptSite(const QString& text, short siteFlag) {
    VIZazez& cipher = forSite();
    // Without a required cookie the setup answers 0 in either case, so its result is not looked
    // at.
    setUpSiteKey(cipher, siteFlag, 0);
    return cipher.Encript(text);
}

QString GxDecryptSite(const QString& text, short siteFlag) {
    VIZazez& cipher = forSite();
    // The empty test comes first, so that an empty text does not change the key. The cookie is
    // required here because a new random key could not read a text encrypted earlier.
    if (text.isEmpty() || setUpSiteKey(cipher, siteFlag, -1) != 0) {
        return {};
    }
    return decrypted(cipher, text);
}

void GxDecryptInPlace(QString& text, short siteFlag) {
    text = GxDecryptSite(text, siteFlag);
}

QString GxInitKey(const QString& key) {
    return sharedVIZazez().InitEncript(key);
}

QString GxEncryptWithSum(const QString& text) {
    return forSite().Encript(text);
}

QString GxDecryptWithSum(const QString& text, QVariant& status) {
    QString plain;
    const short result = forSite().Decript(text, plain);
    // Holds 0 or -1, which tells an empty text from a failed checksum.
    status = result;
    return result == 0 ? plain : QString();
}

QString GxNewKey() {
    // An empty key is not 32 characters long, so InitEncript makes a random one, which also
    // becomes the key in force.
    return sharedVIZazez().InitEncript(QString());
}

QString GxEncryptWithKey(const QString& text, const QString& key) {
    VIZazez& cipher = configured(1, false, 3);
    cipher.InitEncript(key);
    return cipher.Encript(text);
}

QString GxDecryptWithKey(const QString& text, const QString& key) {
    VIZazez& cipher = configured(1, false, 3);
    cipher.InitEncript(key);
    return decrypted(cipher, text);
}

QString GxEncryptEx(const QString& text, const QString& key, qint32 encodeFormat,
                    qint32 plainFormat, short useCheckSum) {
    VIZazez& cipher = configured(static_cast<short>(encodeFormat), useCheckSum != 0,
                                 static_cast<short>(plainFormat));
    cipher.InitEncript(key);
    return cipher.Encript(text);
}

QString GxDecryptEx(const QString& text, const QString& key, qint32 encodeFormat,
                    qint32 plainFormat, short useCheckSum) {
    // These must be the formats and the checksum choice the text was encrypted with.
    VIZazez& cipher = configured(static_cast<short>(encodeFormat), useCheckSum != 0,
                                 static_cast<short>(plainFormat));
    cipher.InitEncript(key);
    return decrypted(cipher, text);
}

}  // namespace nuvrel
