/*
 * Encrypts and decrypts text with AES-128 in CBC mode through OpenSSL and computes a text
 * checksum. GXInitEnc puts a key in force, and GXEncStr and GXDecStr use whichever key was set
 * last, so it has to be called before them and again for each change of key. Encryption runs from
 * characters to bytes, blank-filled blocks, cipher and printable text; decryption goes the other
 * way but leaves the filling blanks on the result. Both sides must pass the same plain and
 * encoding flags.
 */
#include "data/encryption/cipher_library.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <array>
#include <memory>

#include "platform/ansi_text.h"

namespace nuvrel {

namespace {

constexpr int kBlockBytes = 16;
using Key = std::array<unsigned char, kBlockBytes>;

// The process has a single key, shared by its callers without a lock.
Key& keyInForce() {
    static Key key{};
    return key;
}

// 32 hexadecimal digits are the key's 128 bits; any other text is hashed down to them. Blanks
// around the key are not part of it, as the key set-up counts it without them.
Key keyFromText(const QString& text) {
    Key key{};
    const QByteArray ascii = text.trimmed().toLatin1();
    QByteArray bytes = QByteArray::fromHex(ascii);
    // The comparison with the re-encoded bytes is needed because fromHex skips characters that are
    // not digits: 31 digits and one G still yield 16 bytes, but their hexadecimal form differs
    // from the text.
    const bool hexadecimal = ascii.size() == kCipherKeyLength && bytes.size() == kBlockBytes &&
                             bytes.toHex().compare(ascii, Qt::CaseInsensitive) == 0;
    if (!hexadecimal) {
        bytes = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
    }
    std::copy_n(bytes.constData(), kBlockBytes, key.begin());
    return key;
}

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// Whole blocks in, whole blocks out; no padding of OpenSSL's own.
QByteArray runCipher(const QByteArray& input, bool encrypt) {
    const Context context(EVP_CIPHER_CTX_new());
    // Both directions must start the chain from the same block, or the first block would not
    // decrypt to its text.
    const unsigned char iv[kBlockBytes] = {};
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr,
                                      keyInForce().data(), iv, encrypt ? 1 : 0) != 1) {
        return {};
    }
    // Without padding, the final step fails unless the input is a multiple of 16 bytes. GXEncStr
    // fills up to that and GXDecStr cuts down to it.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    QByteArray output(input.size() + kBlockBytes, '\0');
    int written = 0;
    int finished = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.constData()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + written,
                           &finished) != 1) {
        // An empty array stands for failure, so callers must not pass empty input.
        return {};
    }
    output.truncate(written + finished);
    return output;
}

QByteArray plainBytes(const QString& text, int plainFlag) {
    return plainFlag == 0 ? toAnsi(text) : text.toUtf8();
}

QString plainText(const QByteArray& bytes, int plainFlag) {
    return plainFlag == 0 ? fromAnsi(bytes) : QString::fromUtf8(bytes);
}

QString encoded(const QByteArray& bytes, int encodingFlag) {
    if (encodingFlag != 0) {
        return QString::fromLatin1(bytes.toHex().toUpper());
    }
    // One block of 16 bytes gives 22 characters here, without the two equals signs, and 32 in
    // hexadecimal.
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

QByteArray decoded(const QString& text, int encodingFlag) {
    const QByteArray ascii = text.trimmed().toLatin1();
    if (encodingFlag != 0) {
        return QByteArray::fromHex(ascii);
    }
    return QByteArray::fromBase64(ascii, QByteArray::Base64Encoding);
}

}  // namespace

// A null key asks for a random one, returned in newKey; otherwise newKey is left alone. On -1 the
// previous key stays in force.
int GXInitEnc(const QString& /*siteKey*/, const QString* key, QString& newKey, int /*keyBits*/,
              int /*flags*/) {
    if (key == nullptr) {
        unsigned char random[kBlockBytes];
        if (RAND_bytes(random, kBlockBytes) != 1) {
            return -1;
        }
        // These 32 digits take the hexadecimal path of keyFromText, so passing newKey back later
        // as the key restores the same 128 bits.
        newKey = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(random), kBlockBytes).toHex().toUpper());
        keyInForce() = keyFromText(newKey);
        return 0;
    }
    keyInForce() = keyFromText(*key);
    return 0;
}

int GXEncStr(int /*options*/, int plainLength, const QString& plain, QString& encrypted,
             int plainFlag, int encodingFlag) {
    // The length counts characters of the text, not the bytes they become.
    QByteArray bytes = plainBytes(plain.left(plainLength), plainFlag);
    // Blanks fill the last block, and a full last block gets one more, as the reader expects.
    bytes.append(kBlockBytes - bytes.size() % kBlockBytes, ' ');
    // Five bytes arrive here as 16, sixteen as 32 and an empty text as 16, so an empty result can
    // only mean failure.
    const QByteArray cipher = runCipher(bytes, true);
    if (cipher.isEmpty()) {
        return -1;
    }
    encrypted = encoded(cipher, encodingFlag);
    return 0;
}

int GXDecStr(int /*options*/, int byteLength, const QString& encrypted, QString& plain,
             int plainFlag, int encodingFlag) {
    QByteArray cipher = decoded(encrypted, encodingFlag);
    // The length counts decoded bytes, and a partial block is dropped: 40 of 48 bytes leave two
    // blocks, or 32 bytes.
    const int wholeBlocks =
        std::min<int>(byteLength, static_cast<int>(cipher.size())) / kBlockBytes;
    cipher.truncate(wholeBlocks * kBlockBytes);
    if (cipher.isEmpty()) {
        plain.clear();
        return 0;
    }
    // Success means only that the cipher ran: with a different key in force the call still answers
    // 0, with other text.
    const QByteArray bytes = runCipher(cipher, false);
    if (bytes.isEmpty()) {
        plain.clear();
        return -1;
    }
    plain = plainText(bytes, plainFlag);
    return 0;
}

int GXCheckSum(const QString& text) {
    const QByteArray bytes = toAnsi(text);
    // Shifts the unsigned 16-bit checksum into the signed range -32768 to 32767; 40000 becomes
    // 7232.
    return static_cast<int>(qChecksum(QByteArrayView(bytes))) - 32768;
}

}  // namespace nuvrel
