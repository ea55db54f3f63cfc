/*
 * Registry values are written and read back here, through GxWriteRegistry and GxReadRegistry as
 * well as a GXRegAcc object. A value is checked as the text a read gives and, where its kind
 * matters, by opening the key at the lower level. The fixture redirects the configuration folder
 * and the message box, so the tests can also tell which calls stay silent and whether a store was
 * made on disk.
 */
#include "runtime/gx_reg_acc.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "support/qt_printers.h"
#include "support/recording_services.h"
#include "support/scoped_environment.h"

namespace nuvrel {
namespace {

using registry_results::kSuccess;

// Member order matters: messageBox_ refers to messages_, so the recorder is declared first and, as
// members are destroyed in reverse, outlives the service scope.
class RegistryAccess : public ::testing::Test {
protected:
    // The type the store holds for a value, 0 when it has none.
    static quint32 storedType(RegistryHandle root, const QByteArray& path, const QByteArray& name) {
        RegistryHandle handle = 0;
        if (registryOpenKey(root, path, 0x3F, handle) != kSuccess) {
            return 0;
        }
        ScopedRegistryKey key(handle);
        quint32 type = 0;
        // Null data and size arguments ask for the type alone.
        return registryQueryValue(handle, name, &type, nullptr, nullptr) == kSuccess ? type : 0;
    }

    testing::TemporaryConfigHome config_;
    testing::RecordingMessageBox messages_;
    ScopedService<MessageBoxService> messageBox_{messages_};
};

// The last part of the text is the value name and the parts between it and the root are the key
// path, so SOFTWARE\Firm\App\Count is Count in SOFTWARE\Firm\App. The variant's kind picks the
// stored type: the string "7" stays text, while 2.5 and 3.5 become the numbers 2 and 4, halves
// going to even. Outer blanks and the root's letter case don't matter.
TEST_F(RegistryAccess, WritesNewKeysAndReadsThemBack) {
    const struct {
        const char* keyText;
        QVariant value;
        QString read;
        RegistryHandle root;
        QByteArray path;
        QByteArray name;
        quint32 type;
    } cases[] = {
        {"HKEY_CURRENT_USER\\Software\\Nuvrel\\Text", QStringLiteral("Olá, €"),
         QStringLiteral("Olá, €"), registry_roots::kCurrentUser, "Software\\Nuvrel", "Text",
         registry_types::kText},
        {"HKEY_CURRENT_USER\\Software\\Nuvrel\\Digits", QStringLiteral("7"), "7",
         registry_roots::kCurrentUser, "Software\\Nuvrel", "Digits", registry_types::kText},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Firm\\App\\Count", 123456, "123456",
         registry_roots::kLocalMachine, "SOFTWARE\\Firm\\App", "Count", registry_types::kNumber},
        {"HKEY_USERS\\Default\\Negative", -7, "-7", registry_roots::kUsers, "Default", "Negative",
         registry_types::kNumber},
        {"HKEY_CLASSES_ROOT\\.nuv\\Half", 2.5, "2", registry_roots::kClassesRoot, ".nuv", "Half",
         registry_types::kNumber},
        {"HKEY_CLASSES_ROOT\\.nuv\\HalfUp", 3.5, "4", registry_roots::kClassesRoot, ".nuv",
         "HalfUp", registry_types::kNumber},
        {"  hkey_current_user\\Software\\Lower\\Name  ", QStringLiteral("lower"), "lower",
         registry_roots::kCurrentUser, "Software\\Lower", "Name", registry_types::kText},
    };
    for (const auto& c : cases) {
        // Read before the write, so the later match can only come from this round.
        EXPECT_EQ(GxReadRegistry(c.keyText), "") << c.keyText << ": not there before";
        EXPECT_EQ(GxWriteRegistry(c.keyText, c.value), kSuccess) << c.keyText;
        EXPECT_EQ(GxReadRegistry(c.keyText), c.read) << c.keyText;
        // The text read back can't tell the string "7" from the number 7; the stored type can.
        EXPECT_EQ(storedType(c.root, c.path, c.name), c.type) << c.keyText;
    }
    // Covers the first reads too: a missing value is answered without a message.
    EXPECT_EQ(messages_.shown().size(), 0);
}

// The limit applies after rounding: 2147483648 is one above the largest signed 32-bit number and
// raises, while 2147483647.4 rounds to that largest number and is stored.
TEST_F(RegistryAccess, RaisesOverflowForNumbersBeyond32Bits) {
    GXRegAcc access;
    const QString keyText = "HKEY_CURRENT_USER\\Software\\Nuvrel\\Big";
    try {
        access.WriteRegKey(keyText, 2147483648.0);
        FAIL() << "no error raised";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), runtime_errors::kOverflow);
    }
    EXPECT_EQ(access.WriteRegKey(keyText, 2147483647.4), kSuccess);
    EXPECT_EQ(access.ReadRegKey(keyText), "2147483647");
}

// One text has no key path between root and value name, one has an unknown root, and one has no
// root at all.
TEST_F(RegistryAccess, ReportsKeysThatCannotBeSplitAndFails) {
    for (const char* keyText :
         {"HKEY_CURRENT_USER\\NoValueName", "HKEY_NOWHERE\\Software\\Name", "Software\\Name"}) {
        // A new recorder for each text, so that the messages found below belong to this text
        // alone.
        testing::RecordingMessageBox messages;
        ScopedService<MessageBoxService> messageBox(messages);
        GXRegAcc access;
        EXPECT_NE(access.WriteRegKey(keyText, QStringLiteral("x")), kSuccess) << keyText;
        EXPECT_EQ(access.ReadRegKey(keyText), "") << keyText;
        ASSERT_FALSE(messages.shown().isEmpty()) << keyText;
        for (const MessageBoxRequest& shown : messages.shown()) {
            EXPECT_EQ(shown.text, "Invalid Registry Key") << keyText;
            EXPECT_EQ(shown.buttons, MessageButtons::Ok) << keyText;
        }
    }
    EXPECT_FALSE(QFileInfo::exists(config_.path() + "/utilnuvrel/registry"))
        << "nothing was written anywhere";
}

TEST_F(RegistryAccess, AnswersEmptyWithoutAMessageForWhatIsMissingOrUnreadable) {
    GXRegAcc access;
    EXPECT_EQ(access.CreateRegKey("HKEY_CURRENT_USER\\Software\\Nuvrel\\Made\\Unused"), kSuccess);
    RegistryHandle handle = 0;
    ASSERT_EQ(access.CreateRegKeyNoCl("HKEY_CURRENT_USER\\Software\\Nuvrel\\Made\\Unused", handle),
              kSuccess);
    // Type 3 is neither type the write tests expect, and the two bytes are passed with their
    // length; reading Raw must then give an empty text.
    EXPECT_EQ(registrySetValue(handle, "Raw", 3, "\x01\x02", 2), kSuccess);
    // CreateRegKeyNoCl leaves the handle to its caller, who has to close it.
    EXPECT_EQ(registryCloseKey(handle), kSuccess) << "answered open";

    EXPECT_EQ(access.ReadRegKey("HKEY_CURRENT_USER\\Software\\Nuvrel\\Made\\Missing"), "");
    EXPECT_EQ(access.ReadRegKey("HKEY_CURRENT_USER\\Software\\Nuvrel\\Made\\Raw"), "");
    EXPECT_EQ(access.ReadRegKey("HKEY_CURRENT_USER\\Software\\Nuvrel\\NoKey\\Name"), "");
    EXPECT_EQ(messages_.shown().size(), 0);
}

// Keys below ODBC.INI are answered from the ini file that ODBCINI names: section NuvrelAccessDsn,
// entry Server, without the blanks around the equals sign.
TEST_F(RegistryAccess, ReadsDataSourcesButCannotChangeThem) {
    QFile ini(config_.path() + "/odbc.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[NuvrelAccessDsn]\nServer = db.example\n");
    // Closed before the first read, so the buffered lines are on disk by then.
    ini.close();
    // An empty folder for ODBCSYSINI keeps the machine's own data sources out of the test.
    QDir(config_.path()).mkpath("system");
    testing::ScopedEnvironmentVariable userIni("ODBCINI", QFile::encodeName(ini.fileName()));
    testing::ScopedEnvironmentVariable systemFolder("ODBCSYSINI",
                                                    QFile::encodeName(config_.path() + "/system"));
    const QString server = "HKEY_LOCAL_MACHINE\\SOFTWARE\\ODBC\\ODBC.INI\\NuvrelAccessDsn\\Server";
    EXPECT_EQ(GxReadRegistry(server), "db.example");
    EXPECT_EQ(GxWriteRegistry(server, QStringLiteral("elsewhere")),
              registry_results::kAccessDenied);
    EXPECT_EQ(GxReadRegistry(server), "db.example");
}

}  // namespace
}  // namespace nuvrel
