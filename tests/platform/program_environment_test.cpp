/*
 * Checks where the program finds its INI file and which regional separators result from it. The
 * file can come from an override, from beside the program, or from the user's or system's
 * configuration folder, in that order. Tests pass folders inside a TestMachine, so the host's own
 * configuration has no influence, except where the lookup of the host's folders is itself the
 * subject.
 */
#include "platform/program_environment.h"

#include <gtest/gtest.h>

#include "platform/platform_settings.h"
#include "support/qt_printers.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

TEST(ProgramEnvironment, FindsItsIniWhateverTheCaseOrTakesTheOverride) {
    testing::TestMachine machine;
    const QString ini = machine.writeFile("program/UtilNuvrel.INI");
    // The name is asked for in lower case, yet the answer carries the spelling on disk.
    EXPECT_EQ(ProgramEnvironment(machine.programFolder(), "utilnuvrel").iniFile(), ini);
    const QString other = machine.writeFile("elsewhere.ini");
    const ProgramEnvironment overridden(machine.programFolder(), "utilnuvrel", other);
    EXPECT_TRUE(overridden.hasIniOverride());
    EXPECT_EQ(overridden.iniFile(), other);
}

TEST(ProgramEnvironment, LooksForItsIniOnTheInstalledCopysPath) {
    // Which INI files exist: the override, beside the program, the user's, the system's.
    struct Case {
        bool override, beside, user, system;
        const char* expected;
    };
    // The first place that has a file wins. When none has one, the path beside the program is
    // still answered, as the fifth row shows. The last row shows that an override is taken even
    // when no file exists there.
    const Case cases[] = {
        {true, true, true, true, "elsewhere.ini"},
        {false, true, true, true, "program/utilnuvrel.ini"},
        {false, false, true, true, "home/.config/utilnuvrel/utilnuvrel.ini"},
        {false, false, false, true, "etc/utilnuvrel/utilnuvrel.ini"},
        {false, false, false, false, "program/utilnuvrel.ini"},
        {true, false, false, false, "elsewhere.ini"},
    };
    for (const Case& c : cases) {
        // A new machine for each row keeps the files of one case from deciding the next.
        testing::TestMachine machine;
        const auto make = [&](bool present, const char* path) {
            if (present) {
                machine.writeFile(QString::fromLatin1(path));
            }
        };
        make(c.override, "elsewhere.ini");
        make(c.beside, "program/utilnuvrel.ini");
        make(c.user, "home/.config/utilnuvrel/utilnuvrel.ini");
        make(c.system, "etc/utilnuvrel/utilnuvrel.ini");
        const ConfigFolders folders{machine.root() + "/home/.config", machine.root() + "/etc"};
        const ProgramEnvironment environment(
            machine.programFolder(), "utilnuvrel",
            c.override ? machine.root() + "/elsewhere.ini" : QString(), folders);
        EXPECT_EQ(environment.iniFile(), machine.root() + "/" + QString::fromLatin1(c.expected))
            << c.override << c.beside << c.user << c.system;
    }
}

TEST(ProgramEnvironment, TheHostsUserFolderFollowsXdgConfigHome) {
    // An unset variable and an empty one both read as empty bytes, so this flag decides whether to
    // put the value back or unset it.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/nuvrel-config-test");
    const ConfigFolders folders = ConfigFolders::ofHost();
    // The folders are already held in a local value, so the environment can be restored before the
    // checks.
    if (wasSet) {
        qputenv("XDG_CONFIG_HOME", previous);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(folders.user, "/tmp/nuvrel-config-test");
    EXPECT_EQ(folders.system, "/etc");
}

TEST(RegionalSettings, ComeFromTheIniWithCommaSlashColonByDefault) {
    testing::TestMachine machine;
    EXPECT_EQ(platformSettings().regional.decimalSeparator, ',');
    EXPECT_EQ(platformSettings().regional.dateSeparator, '/');
    EXPECT_EQ(platformSettings().regional.timeSeparator, ':');
    // TimeSeparator is left out on purpose: a section that sets some separators must leave the
    // default for the others.
    machine.writeIni("[Regional]\nDecimalSeparator=.\nDateSeparator=-\n");
    EXPECT_EQ(platformSettings().regional.decimalSeparator, '.');
    EXPECT_EQ(platformSettings().regional.dateSeparator, '-');
    EXPECT_EQ(platformSettings().regional.timeSeparator, ':');
}

}  // namespace
}  // namespace nuvrel
