#pragma once

#include <QString>

// The encryption library: AES-128 in CBC mode with the 32-character key (32 hexadecimal digits)
// as its 128-bit key, blocks of 16 bytes filled with blanks, and the encrypted bytes written 6
// bits per character (the Base64 alphabet without "=") or, with the encoding flag, 2 hexadecimal
// digits per byte. The key in force is the library's, set by GXInitEnc.

namespace nuvrel {

inline constexpr int kCipherKeyLength = 32;

// Sets up the cipher with the key; with no key, makes a new random one, answers it in newKey
// and sets it up. Answers 0 when done.
int GXInitEnc(const QString& siteKey, const QString* key, QString& newKey, int keyBits, int flags);

// Encrypts plainLength characters of plain; plainFlag 0 reads the text as ANSI, 1 as UTF-8.
int GXEncStr(int options, int plainLength, const QString& plain, QString& encrypted, int plainFlag,
             int encodingFlag);
// Decrypts byteLength bytes of the encrypted text (whole blocks).
int GXDecStr(int options, int byteLength, const QString& encrypted, QString& plain, int plainFlag,
             int encodingFlag);

// A number between -32768 and 32767 derived from the text.
int GXCheckSum(const QString& text);

}  // namespace nuvrel
