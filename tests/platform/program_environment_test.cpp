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
    EXPECT_EQ(ProgramEnvironment(machine.programFolder(), "utilnuvrel").iniFile(), ini);
    const QString other = machine.writeFile("elsewhere.ini");
    const ProgramEnvironment overridden(machine.programFolder(), "utilnuvrel", other);
    EXPECT_TRUE(overridden.hasIniOverride());
    EXPECT_EQ(overridden.iniFile(), other);
}

TEST(RegionalSettings, ComeFromTheIniWithCommaSlashColonByDefault) {
    testing::TestMachine machine;
    EXPECT_EQ(platformSettings().regional.decimalSeparator, ',');
    EXPECT_EQ(platformSettings().regional.dateSeparator, '/');
    EXPECT_EQ(platformSettings().regional.timeSeparator, ':');
    machine.writeIni("[Regional]\nDecimalSeparator=.\nDateSeparator=-\n");
    EXPECT_EQ(platformSettings().regional.decimalSeparator, '.');
    EXPECT_EQ(platformSettings().regional.dateSeparator, '-');
    EXPECT_EQ(platformSettings().regional.timeSeparator, ':');
}

}  // namespace
}  // namespace nuvrel
