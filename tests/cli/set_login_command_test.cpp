/*
 * Runs the set-login command inside the test's own process, with the password fed through a
 * replaced std::cin and the INI files laid out on a temporary machine. For four layouts it checks
 * which INI is written, what it then holds, who may use it, and that the other files keep their
 * bytes. The command works on process-wide settings, so the environment is set first, the security
 * settings are then read from the INI it selects, and these are put back at the end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <iostream>
#include <map>
#include <sstream>

#include "cli/command.h"
#include "cli/command_line.h"
#include "data/encryption/secret_setting.h"
#include "data/encryption/security_settings.h"
#include "platform/platform_settings.h"
#include "platform/profile_strings.h"
#include "support/qt_printers.h"
#include "support/test_machine.h"

namespace nuvrel::cli {
namespace {

// Standard input reads the text while the object lives.
class ScopedStandardInput {
public:
    // Members are initialised in the order they are declared, so text_ must stay before previous_:
    // the exchange of buffers needs the finished stream. rdbuf returns the buffer it replaces,
    // which is kept for the destructor.
    explicit ScopedStandardInput(const std::string& text)
        : text_(text), previous_(std::cin.rdbuf(text_.rdbuf())) {}
    // Runs before text_ is destroyed, so std::cin is not left pointing at a buffer that is gone.
    ~ScopedStandardInput() { std::cin.rdbuf(previous_); }
    // A copy would put the old buffer back a second time, perhaps while another object is in use.
    ScopedStandardInput(const ScopedStandardInput&) = delete;
    ScopedStandardInput& operator=(const ScopedStandardInput&) = delete;

private:
    std::istringstream text_;
    std::streambuf* previous_;
};

// A file that cannot be opened gives a marker text, so a deleted INI does not pass for an empty
// one.
QByteArray contentsOf(const QString& file) {
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray("<missing>");
}

TEST(SetLogin, WritesTheCallersOwnIniAndNeverTheInstalledOne) {
    const QString beside = "program/utilnuvrel.ini";
    const QString user = "home/utilnuvrel/utilnuvrel.ini";
    const QString installed = "etc/utilnuvrel/utilnuvrel.ini";
    const QString named = "elsewhere.ini";
    struct Case {
        const char* label;
        QStringList present;  // installed is always there
        bool iniNamed;
        QString written;
        QString settingsFrom;  // the INI whose other settings the written one keeps
    };
    // With the installed INI alone, the user's file is created and takes over the installed one's
    // other settings. In the remaining cases the INI that is read is also the one written.
    const Case cases[] = {
        {"installed only", {}, false, user, installed},
        {"the user's own", {user}, false, user, user},
        {"beside the program, read first", {beside}, false, beside, beside},
        {"named by --ini", {user, named}, true, named, named},
    };
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    const SecuritySettings previousSecurity = securitySettings();
    for (const Case& c : cases) {
        testing::TestMachine machine;
        std::map<QString, QByteArray> before;
        for (const QString& ini : c.present + QStringList{installed}) {
            // Each INI has its own path as data source, so the DataSource found in the written
            // file tells which INI its settings came from.
            before[ini] =
                "[Security]\nSiteKey=B3F05C1A9D7E4860C2A1F9B05E3D7C14\n[Datastore]\n"
                "DataSource=" +
                ini.toUtf8() + "\n";
            machine.writeFile(ini, before[ini]);
        }
        platformSettings().environment =
            ProgramEnvironment(machine.programFolder(), "utilnuvrel",
                               c.iniNamed ? machine.root() + "/" + named : QString(),
                               ConfigFolders{machine.root() + "/home", machine.root() + "/etc"});
        // Must follow the assignment above, since iniFile() answers for the environment just set.
        securitySettings() =
            SecuritySettings::fromProfile(platformSettings().environment.iniFile());
        CommandLine commandLine;
        commandLine.command = &setLoginCommand();
        commandLine.commandArguments = QStringList{"operador"};
        // One line, as typed at a prompt; the password read back below has no line break.
        ScopedStandardInput input("senha secreta\n");

        EXPECT_EQ(setLoginCommand().run(commandLine), 0) << c.label;
        const QString written = machine.root() + "/" + c.written;
        const QString section = "Datastore";
        EXPECT_EQ(readProfileString(written, section, "User", {}), "operador") << c.label;
        EXPECT_EQ(readSecretSetting(written, section, "Password"), "senha secreta") << c.label;
        EXPECT_EQ(readProfileString(written, section, "DataSource", {}), c.settingsFrom) << c.label;
        // No permission for the group or for others may remain.
        EXPECT_EQ(QFile::permissions(written) & others, QFileDevice::Permissions()) << c.label;
        for (const auto& [ini, contents] : before) {
            // The written INI is left out of the comparison; whatever else was there must be
            // unchanged, the installed one above all.
            if (ini != c.written) {
                EXPECT_EQ(contentsOf(machine.root() + "/" + ini), contents)
                    << c.label << ": " << ini.toStdString();
            }
        }
    }
    securitySettings() = previousSecurity;
}

}  // namespace
}  // namespace nuvrel::cli
