#pragma once

#include <QString>

namespace nuvrel {

// The encryption layer over the cipher library: which key is set up, the format flags, the
// optional checksum, trimmed results. One instance serves the whole program.
class VIZazez {
public:
    short UseCheckSum = 0;
    short EncodeFormat = 1;
    short PlainFormat = 3;

    // Sets up the key when it is 32 characters long (answers ""), else a new random key, which
    // it answers.
    QString InitEncript(const QString& key);
    // Sets up the key kept in the cookie; -1 when a cookie is required and there is none.
    short InitEncriptWEB(short requireCookie, const QString& cookieName);
    QString Encript(const QString& text);
    // 0 with the plain text, -1 with an empty one when the checksum does not match.
    short Decript(const QString& text, QString& plain);

private:
    QString SiteKey() const;
    QString CookieName() const;
    void setFlags();

    qint32 encodingFlag_ = 0;
    qint32 plainFlag_ = 0;
};

VIZazez& sharedVIZazez();

// The checksum text appended to an encrypted text: the last six hexadecimal digits of the
// checksum + F000000.
QString checkSumText(qint64 checkSum);

}  // namespace nuvrel
