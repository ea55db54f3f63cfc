/*
 * Checks how Windows-style paths become host paths, and which host folder each drive letter stands
 * for. A TestMachine gives each test its own folders and INI, so toHostPath is compared with files
 * that really exist there. The DriveMap tests then check the order in which a letter's folder is
 * looked up, and the folder that a first use creates.
 */
#include "platform/host_path.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/drive_map.h"
#include "support/qt_printers.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

TEST(HostPath, FindsExistingComponentsWithoutRegardToCase) {
    testing::TestMachine machine;
    const QString picture = machine.writeFile("c/qelv/imagens/Ok.bmp", "BM");
    EXPECT_EQ(toHostPath("C:\\QELV\\Imagens\\OK.BMP"), picture);
    EXPECT_EQ(toHostPath("c:/qelv/imagens/ok.bmp"), picture);
    EXPECT_EQ(toHostPath("\\QELV\\imagens\\OK.bmp"), picture) << "rooted: the current drive C";
}

TEST(HostPath, KeepsMissingComponentsAsWritten) {
    testing::TestMachine machine;
    machine.writeFile("c/TXT/old.txt");
    // The existing folder is answered in its stored spelling, so txt becomes TXT, while the
    // missing file keeps the caller's spelling.
    EXPECT_EQ(toHostPath("c:\\txt\\UTILNUVREL.TXT"), machine.driveC() + "/TXT/UTILNUVREL.TXT");
    // The trailing separator survives as a slash, even after a missing component.
    EXPECT_EQ(toHostPath("c:\\txt\\Log\\"), machine.driveC() + "/TXT/Log/");
}

TEST(HostPath, ResolvesRelativePathsFromTheCurrentFolder) {
    testing::TestMachine machine;
    const QString file = machine.writeFile("work/Imagens/KESTRDB.XML");
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process, so it has to be put back. EXPECT, unlike
    // ASSERT, lets that line run after a mismatch.
    QDir::setCurrent(machine.root() + "/work");
    EXPECT_EQ(toHostPath(".\\imagens\\kestrdb.xml"), file);
    QDir::setCurrent(previous);
}

TEST(HostPath, LeavesHostPathsAndMixedSeparatorsUsable) {
    testing::TestMachine machine;
    const QString file = machine.writeFile("program/GX_DATA.MDB");
    EXPECT_EQ(toHostPath(machine.programFolder() + "\\gx_data.mdb"), file);
    EXPECT_EQ(toHostPath(QString()), QString());
}

TEST(DriveMap, TakesLettersFromTheIniThenTheEnvironmentThenTheUsersDataFolder) {
    testing::TestMachine machine;
    machine.writeIni("[Drives]\nD=disk-d\n");
    const DriveMap& drives = platformSettings().drives;
    EXPECT_EQ(drives.hostFolder('d'), machine.programFolder() + "/disk-d")
        << "relative to the INI's folder";
    // The variable is set after the settings were fetched, so hostFolder has to read the
    // environment when called for E to be found.
    qputenv("UTILNUVREL_DRIVE_E", QFile::encodeName(machine.root() + "/e"));
    EXPECT_EQ(drives.hostFolder('E'), machine.root() + "/e");
    qunsetenv("UTILNUVREL_DRIVE_E");
    // F has neither an INI key nor a variable, so it falls to the default root plus the letter in
    // lower case.
    EXPECT_EQ(drives.hostFolder('F'), drives.defaultRoot() + "/f");
}

// A fresh installation has no folder for its default drive C yet: the first path on it makes
// the drive's folder, never one a setting names (a mount point, say), nor anything below it.
TEST(DriveMap, MakesOnlyTheDefaultDrivesFolderOnFirstUseAndSaysWhereEachComesFrom) {
    testing::TestMachine machine;
    machine.writeIni("[Drives]\nD=disk-d\n");
    // Working on a copy keeps the changed default root out of the shared settings.
    DriveMap drives = platformSettings().drives;
    drives.setDefaultRoot(machine.root() + "/drives");
    EXPECT_EQ(toHostPath("f:\\txt\\a.txt", drives), machine.root() + "/drives/f/txt/a.txt");
    EXPECT_TRUE(QFileInfo(machine.root() + "/drives/f").isDir());
    EXPECT_FALSE(QFileInfo::exists(machine.root() + "/drives/f/txt"));
    // Only the side effect matters here: D comes from the INI, so its folder must not appear.
    toHostPath("d:\\txt\\a.txt", drives);
    EXPECT_FALSE(QFileInfo::exists(machine.programFolder() + "/disk-d"));

    const struct {
        QChar letter;
        QString described;
    } cases[] = {
        {'D', "o drive D é " + machine.programFolder() +
                  "/disk-d (a chave D= da seção [Drives] de " + machine.programFolder() +
                  "/utilnuvrel.ini)"},
        {'G', "o drive G é " + machine.root() +
                  "/drives/g (o padrão; a chave G= da seção [Drives] do INI o muda)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drives.describe(c.letter), c.described);
    }
}

}  // namespace
}  // namespace nuvrel
