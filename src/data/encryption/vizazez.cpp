/*
 * Wraps the cipher library: a key is set up first, then Encript and Decript trim the text, add or
 * check the optional checksum and pass on the flags derived from the public format fields. The key
 * in force belongs to the library and not to the object, so the last one set up serves whichever
 * call comes next.
 */
#include "data/encryption/vizazez.h"

#include <cmath>

#include "data/encryption/cipher_library.h"
#include "data/encryption/security_settings.h"
#include "data/encryption/web_cookies.h"
#include "platform/runtime_error.h"

namespace nuvrel {

namespace {

constexpr int kKeyBits = 128;
constexpr int kBlockBytes = 16;
constexpr int kCheckSumLength = 6;

}  // namespace

QString checkSumText(qint64 checkSum) {
    // The offset keeps negative checksums positive and leaves enough digits: -1 gives EFFFFFF and
    // so "FFFFFF", 1 gives F000001 and so "000001".
    return QString::number(checkSum + 0xF000000, 16).toUpper().right(kCheckSumLength);
}

VIZazez& sharedVIZazez() {
    static VIZazez instance;
    return instance;
}

QString VIZazez::SiteKey() const {
    return securitySettings().siteKey;
}

QString VIZazez::CookieName() const {
    return securitySettings().cookieName;
}

void VIZazez::setFlags() {
    // Any other format number falls to UTF-8 here and to 6-bit text below.
    plainFlag_ = PlainFormat == 3 ? 0 : 1;
    encodingFlag_ = EncodeFormat == 2 ? 1 : 0;
}

QString VIZazez::InitEncript(const QString& key) {
    QString unused;
    if (key.trimmed().size() == kCipherKeyLength) {
        GXInitEnc(SiteKey(), &key, unused, kKeyBits, 0);
        return {};
    }
    QString newKey;
    GXInitEnc(SiteKey(), nullptr, newKey, kKeyBits, 0);
    // The new key is cut to 32 characters and set up again, so that the key in force is the one
    // returned.
    newKey = newKey.left(kCipherKeyLength);
    GXInitEnc(SiteKey(), &newKey, unused, kKeyBits, 0);
    return newKey;
}

short VIZazez::InitEncriptWEB(short requireCookie, const QString& cookieName) {
    const QString cookie = GxGetCookie(cookieName);
    if (cookie.isEmpty() && requireCookie != 0) {
        return -1;
    }
    const QString newKey = InitEncript(cookie);
    // InitEncript answers a key only when it made one; a cookie that already held a usable key is
    // not written again.
    if (newKey.size() == kCipherKeyLength) {
        GxSetCookie(cookieName, newKey, QStringLiteral("/"), -657434.0, QString(), 0);
    }
    return 0;
}

QString VIZazez::Encript(const QString& text) {
    QString plain = text.trimmed();
    if (UseCheckSum != 0) {
        plain += checkSumText(GXCheckSum(plain));
    }
    setFlags();
    QString encrypted;
    GXEncStr(0, static_cast<int>(plain.size()), plain, encrypted, plainFlag_, encodingFlag_);
    // Without a NUL indexOf gives -1, and left(-1) keeps the whole text.
    return encrypted.left(encrypted.indexOf(QChar(0))).trimmed();
}

short VIZazez::Decript(const QString& text, QString& plain) {
    // Six bits per character: 22 characters give 16.5, rounded to 16 bytes, and 43 give 32.25, so
    // 32. What is left over after the last whole block is dropped.
    const auto length = std::nearbyint(text.trimmed().size() * 6.0 / 8.0);  // halves to even
    const int bytes = static_cast<int>(length);
    const int wholeBlocks = bytes - bytes % kBlockBytes;
    setFlags();
    QString buffer;
    GXDecStr(0, wholeBlocks, text + QStringLiteral("    "), buffer, plainFlag_, encodingFlag_);
    QString result = buffer.left(wholeBlocks).trimmed();
    if (UseCheckSum != 0) {
        const QString stored = result.right(kCheckSumLength);
        result.chop(std::min<qsizetype>(kCheckSumLength, result.size()));
        // Computed without the last six characters, as Encript did before appending them.
        const int checkSum = GXCheckSum(result);
        if (checkSum < -32768 || checkSum > 32767) {
            throw RuntimeError(runtime_errors::kOverflow, QStringLiteral("Overflow"));
        }
        if (checkSumText(static_cast<short>(checkSum)) != stored) {
            plain.clear();
            return -1;
        }
    }
    plain = result;
    return 0;
}

}  // namespace nuvrel
