/*
 * Checks how folder settings are read from the program's ini file and then used to find pictures.
 * GxIniPath looks up one key and falls back to the base folder it is given; readFolderSettings
 * fills a ProgramSettings from such keys, and GxImageFile searches the graphPath held in the
 * shared programSettings. Folder answers end with a backslash, which lets callers append a file
 * name directly.
 */
#include "runtime/folder_settings.h"

#include <gtest/gtest.h>

#include "runtime/program_settings.h"
#include "support/qt_printers.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

TEST(GxIniPath, ReadsFolderKeysAndAlwaysEndsWithBackslash) {
    testing::TestMachine machine;
    // The cases differ on purpose: spaces around the equals sign, a quoted value that already ends
    // with a backslash, and an empty value.
    machine.writeIni(
        "[gxfiles]\r\nDataPath = C:\\Dados\r\nGraphPath=\"C:\\qelv\\imagens\\\"\r\n"
        "MenuPath=\r\n");
    const QString base = programFolderText();
    EXPECT_EQ(GxIniPath(base, "datapath"), "C:\\Dados\\") << "section and key ignore case";
    EXPECT_EQ(GxIniPath(base, "GraphPath"), "C:\\qelv\\imagens\\") << "quotes are stripped";
    EXPECT_EQ(GxIniPath(base, "MenuPath"), "\\") << "an empty value gives a lone backslash";
    EXPECT_EQ(GxIniPath(base, "AuxPath"), base) << "a missing key gives the base";
}

TEST(GxIniPath, AnswersTheBaseWithoutTheFileOrSection) {
    testing::TestMachine machine;
    const QString base = machine.programFolder();
    // This base has no final backslash, so one is added even when nothing was read. The key in
    // section Other below must not count either.
    EXPECT_EQ(GxIniPath(base, "DataPath"), base + "\\");
    machine.writeIni("[Other]\nDataPath=x\n");
    EXPECT_EQ(GxIniPath(base, "DataPath"), base + "\\");
}

TEST(GxIniPath, FindsTheIniWhateverTheCaseOfItsName) {
    testing::TestMachine machine;
    machine.writeFile("program/UTILNUVREL.INI", "[GXFiles]\nDataPath=D:\\x\n");
    EXPECT_EQ(GxIniPath(programFolderText(), "DataPath"), "D:\\x\\");
}

TEST(GxIniPath, ReadsTheProgramsFolderKeysFromTheIniAnInstalledCopyFinds) {
    testing::TestMachine machine;
    machine.writeFile("etc/utilnuvrel/utilnuvrel.ini", "[GXFiles]\nGraphPath=P:\\pictures\n");
    // Settings loaded with the machine's own etc folder replace the current ones, so the lookup
    // reaches the ini written above.
    ScopedPlatformSettings installed(loadPlatformSettings(ProgramEnvironment(
        machine.programFolder(), "utilnuvrel", {}, {QString(), machine.root() + "/etc"})));
    EXPECT_EQ(GxIniPath(programFolderText(), "GraphPath"), "P:\\pictures\\");
}

TEST(ReadFolderSettings, FillsEveryFolderFromTheIni) {
    testing::TestMachine machine;
    machine.writeIni("[GXFiles]\nDataPath=C:\\dados\nAuxPath=C:\\aux\n");
    ProgramSettings settings;
    readFolderSettings(settings);
    EXPECT_EQ(settings.dataPath, "C:\\dados\\");
    EXPECT_EQ(settings.auxPath, "C:\\aux\\");
    // Keys missing from the ini fall back to the program folder.
    EXPECT_EQ(settings.menuPath, programFolderText());
    EXPECT_EQ(settings.graphPath, programFolderText());
}

TEST(GxImageFile, FindsPicturesInGraphPathOrByFullName) {
    testing::TestMachine machine;
    machine.writeFile("c/qelv/imagens/Ok.bmp", "BM");
    // Must be set before the calls, since a bare picture name is looked up there.
    programSettings().graphPath = "C:\\qelv\\imagens\\";
    // Spaces are trimmed, and the answer keeps the caller's spelling, not the "Ok.bmp" on disk.
    EXPECT_EQ(GxImageFile(" ok.BMP "), "C:\\qelv\\imagens\\ok.BMP");
    EXPECT_EQ(GxImageFile("C:\\QELV\\Imagens\\OK.BMP"), "C:\\QELV\\Imagens\\OK.BMP");
    EXPECT_EQ(GxImageFile("Fechar.bmp"), "");
    EXPECT_EQ(GxImageFile("   "), "");
}

}  // namespace
}  // namespace nuvrel
