/*
 * Exercises encryption from the key functions up to the settings that rely on them: round trips,
 * the length and alphabet of the encrypted text, new keys, checksums, the site key and passwords
 * kept in an ini file. Some calls are given their key, while others take it from shared state,
 * either the key set by GxInitKey or the site key in securitySettings(). The fixture sets known
 * security settings before a test and restores the previous ones after it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "data/access/cs_connection.h"
#include "data/encryption/cipher_library.h"
#include "data/encryption/secret_setting.h"
#include "data/encryption/security_settings.h"
#include "data/encryption/vizazez.h"
#include "data/encryption/vizazez_functions.h"
#include "support/qt_printers.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

const QString kKey = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

class Encryption : public ::testing::Test {
protected:
    // The settings are shared by the whole process, so they are saved whole. Tests may then change
    // them freely, as the last one does with the site key.
    void SetUp() override {
        previous_ = securitySettings();
        securitySettings().siteKey = QStringLiteral("B3F05C1A9D7E4860C2A1F9B05E3D7C14");
        securitySettings().cookieName = QStringLiteral("GX_SESSION_ID");
    }
    void TearDown() override { securitySettings() = previous_; }
    SecuritySettings previous_;
};

TEST_F(Encryption, RoundTripsWithTheKeyAndTrimsBothWays) {
    // The texts cover outer blanks, characters beyond ASCII, exactly one block of 16 characters
    // and a text of several blocks.
    for (const QString& text :
         {QStringLiteral("  segredo  "), QStringLiteral("Senha çom acentos €"),
          QStringLiteral("exactly sixteen!"), QString(40, QLatin1Char('x'))}) {
        const QString encrypted = GxEncryptWithKey(text, kKey);
        EXPECT_NE(encrypted, text.trimmed());
        // The pattern has no "=", so encrypted text must come without Base64 padding.
        EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9+/]+$").match(encrypted).hasMatch())
            << encrypted.toStdString();
        EXPECT_EQ(GxDecryptWithKey(encrypted, kKey), text.trimmed());
    }
    EXPECT_EQ(GxDecryptWithKey("", kKey), "");
}

TEST_F(Encryption, BlanksAfterTheKeyAreNotPartOfIt) {
    const QString encrypted = GxEncryptWithKey("segredo", kKey);
    for (const QString& blanks : {QStringLiteral(" "), QStringLiteral("     ")}) {
        EXPECT_EQ(GxDecryptWithKey(encrypted, kKey + blanks), "segredo")
            << blanks.size() << " blanks";
    }
    EXPECT_NE(GxDecryptWithKey(encrypted, kKey + "X"), "segredo") << "only blanks may follow";
}

TEST_F(Encryption, EncryptedTextCarriesSixBitsPerCharacterInWholeBlocks) {
    // A block of 16 bytes is 128 bits, which takes 22 characters of 6 bits. Sixteen characters of
    // text need a second block: 256 bits make 43 characters.
    EXPECT_EQ(GxEncryptWithKey("abc", kKey).size(), 22) << "one block of 16 bytes";
    EXPECT_EQ(GxEncryptWithKey("0123456789abcdef", kKey).size(), 43)
        << "a full block gets one more";
}

TEST_F(Encryption, AKeyOfAnotherLengthIsReplacedByANewOne) {
    const QString encrypted = GxEncryptWithKey("segredo", kKey);
    EXPECT_NE(GxDecryptWithKey(encrypted, kKey.left(31)), "segredo");
    const QString newKey = GxNewKey();
    EXPECT_EQ(newKey.size(), 32);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(newKey).hasMatch());
    EXPECT_NE(GxNewKey(), newKey);
}

TEST_F(Encryption, TheChecksumCatchesAChangedText) {
    // The checksum calls take no key argument, so the key has to be set first.
    GxInitKey(kKey);
    const QString encrypted = GxEncryptWithSum("  valor ");
    QVariant status;
    EXPECT_EQ(GxDecryptWithSum(encrypted, status), "valor");
    EXPECT_EQ(status.toInt(), 0);
    QString changed = encrypted;
    // Puts in A, or B where an A stood, so the text is certain to differ and stays within the
    // alphabet.
    changed[3] = changed[3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_EQ(GxDecryptWithSum(changed, status), "");
    EXPECT_EQ(status.toInt(), -1);
}

TEST_F(Encryption, TheSiteKeyServesTheSiteAndTheEmptyCookieStoreServesNothing) {
    const QString encrypted = GxEncryptSite("texto", -1);
    EXPECT_EQ(GxDecryptSite(encrypted, -1), "texto");
    EXPECT_EQ(GxDecryptSite(encrypted, 0), "") << "no cookie, no key";
    EXPECT_EQ(GxWebCookieKey(), "");
    // Six hexadecimal digits hold the low 24 bits: -5 is FFFFFFFB in 32 bits and keeps FFFFFB,
    // while 1234 is filled up with zeros.
    EXPECT_EQ(checkSumText(-5), "FFFFFB");
    EXPECT_EQ(checkSumText(0x1234), "001234");
}

TEST_F(Encryption, SecretSettingsAreNeverStoredInTheClear) {
    testing::TestMachine machine;
    const QString ini =
        machine.writeFile("secret.ini", "[Datastore]\nUser=sa\nDataSource=minha_base\n");
    ASSERT_TRUE(writeSecretSetting(ini, "Datastore", "Password", "segredo"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reads the raw file, since readSecretSetting would hand back the decrypted text.
    EXPECT_FALSE(file.readAll().contains("segredo"));
    EXPECT_EQ(readSecretSetting(ini, "Datastore", "Password"), "segredo");

    const DefaultDatastoreSettings settings = DefaultDatastoreSettings::fromProfile(ini);
    EXPECT_EQ(settings.user, "sa");
    EXPECT_EQ(settings.password, "segredo");
    EXPECT_EQ(settings.dataSource, "minha_base");
    // The ini names neither connection data nor a prompt, so these two values are what fromProfile
    // supplies without them.
    EXPECT_EQ(settings.connectionData, ";trusted_connection=no;;");
    EXPECT_EQ(settings.prompt, 3);

    securitySettings().siteKey = kKey;
    EXPECT_EQ(readSecretSetting(ini, "Datastore", "Password"), "") << "another key reads nothing";
}

}  // namespace
}  // namespace nuvrel
