/*
 * Declares the entry points for encrypting and decrypting texts; they share one cipher object and
 * one key in force, so a call can affect the ones after it.
 */
#pragma once

#include <QString>
#include <QVariant>

namespace nuvrel {

// One function per way of using the shared encryption object; each sets its formats first.
QString GxWebCookieKey();
// A nonzero siteFlag takes the site key, 0 the key in the cookie.
QString GxEncryptSite(const QString& text, short siteFlag);
QString GxDecryptSite(const QString& text, short siteFlag);
void GxDecryptInPlace(QString& text, short siteFlag);
QString GxInitKey(const QString& key);
QString GxEncryptWithSum(const QString& text);
// Uses the key set up last.
QString GxDecryptWithSum(const QString& text, QVariant& status);
QString GxNewKey();
QString GxEncryptWithKey(const QString& text, const QString& key);
QString GxDecryptWithKey(const QString& text, const QString& key);
QString GxEncryptEx(const QString& text, const QString& key, qint32 encodeFormat,
                    qint32 plainFormat, short useCheckSum);
QString GxDecryptEx(const QString& text, const QString& key, qint32 encodeFormat,
                    qint32 plainFormat, short useCheckSum);

}  // namespace nuvrel
