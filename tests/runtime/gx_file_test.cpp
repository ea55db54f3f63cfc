/*
 * Checks the file and folder objects, which report through ErrCode instead of raising. Both use
 * the same codes: 0 for success, 2 for something missing and 3 for a target that already exists; a
 * file without a Source gives 1. The caller sets Source, calls an operation and then reads the
 * code, so the code must be read before the next operation. Tests run on a TestMachine, and some
 * look at the host's disk directly to confirm the result.
 */
#include "runtime/gx_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "runtime/gx_dir.h"
#include "support/qt_printers.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

TEST(GXFile, AnswersStatusesForEmptyAndMissingFiles) {
    testing::TestMachine machine;
    GXFile empty;
    EXPECT_EQ(empty.Exists(), 0);
    EXPECT_EQ(empty.ErrCode(), 1);
    EXPECT_EQ(empty.ErrDescription(), "Invalid File Instance");
    GXFile missing;
    missing.Source = "C:\\nada.txt";
    // An invalid value, not 0, because 0 is the length of an existing empty file.
    EXPECT_FALSE(missing.GetLength().isValid());
    EXPECT_EQ(missing.ErrCode(), 2);
    EXPECT_EQ(missing.ErrDescription(), "File Does Not Exists");
}

TEST(GXFile, FindsCopiesRenamesAndDeletes) {
    testing::TestMachine machine;
    machine.writeFile("c/dados/Relatorio.TXT", "12345");
    GXFile file;
    file.Source = "C:\\DADOS\\relatorio.txt";
    EXPECT_EQ(file.Exists(), 1);
    // Name is read after Exists has found the file. GetPath below still keeps the spelling of
    // Source.
    EXPECT_EQ(file.Name, "Relatorio.TXT") << "as the file system spells it";
    EXPECT_EQ(file.GetLength().toInt(), 5);
    EXPECT_TRUE(file.GetLastModified().isValid());
    EXPECT_EQ(file.GetPath(), "C:\\DADOS\\");
    file.Copy("C:\\dados\\copia.txt");
    EXPECT_EQ(QFile(machine.driveC() + "/dados/copia.txt").size(), 5);
    // The copy made above is in the way, so the rename is refused and the original can still be
    // renamed next.
    file.Rename("C:\\dados\\copia.txt");
    EXPECT_EQ(file.ErrCode(), 3) << "the new name exists";
    file.Rename("C:\\dados\\novo.txt");
    EXPECT_EQ(file.ErrCode(), 0);
    // A fresh object shows that the new name is on disk, not just remembered by the first one.
    GXFile renamed;
    renamed.Source = "c:\\dados\\novo.txt";
    EXPECT_EQ(renamed.Exists(), 1);
    renamed.Delete();
    EXPECT_EQ(renamed.Exists(), 0);
    GXFile created;
    created.Source = "c:\\dados\\vazio.txt";
    created.Create();
    EXPECT_EQ(created.GetLength().toInt(), 0);
}

TEST(GXFile, SetsExtensionsAndDrawsTemporaryNames) {
    testing::TestMachine machine;
    GXFile file;
    file.Source = "c:\\x\\report.old.log";
    file.SetExt("txt");
    // The name is cut at its first dot, so ".old.log" goes as a whole.
    EXPECT_EQ(file.Source, "c:\\x\\report.txt");
    // The dot in the folder x.y must not be taken for the start of an extension.
    file.Source = "c:\\x.y\\report";
    file.Name = "report";
    file.SetExt("txt");
    EXPECT_EQ(file.Source, "c:\\x.y\\report.txt");
    EXPECT_EQ(file.Name, "report.txt");
    QString folder = "C:\\tmp";
    file.GetTemporaryName("pre", ".tmp", folder);
    // The folder is passed by reference and comes back with its final backslash.
    EXPECT_EQ(folder, "C:\\tmp\\");
    EXPECT_EQ(file.ErrCode(), 0);
    // The name is the prefix, a 0, four digits and the extension.
    EXPECT_TRUE(QRegularExpression("^pre0\\d{4}\\.tmp$").match(file.Name).hasMatch())
        << file.Name.toStdString();
    EXPECT_EQ(file.Source, "C:\\tmp\\" + file.Name);
}

TEST(GxDir, CreatesEveryLevelAndListsItsEntries) {
    testing::TestMachine machine;
    GxDir dir;
    dir.setSource("C:\\a\\b\\c");
    EXPECT_EQ(dir.Source(), "C:\\a\\b\\c\\");
    EXPECT_EQ(dir.Exists(), 0);
    dir.Create();
    EXPECT_EQ(dir.ErrCode(), 0);
    // Only the deepest folder was asked for, so a and b were created on the way.
    EXPECT_TRUE(QDir(machine.driveC() + "/a/b/c").exists());
    dir.Create();
    EXPECT_EQ(dir.ErrCode(), 3) << "already there";
    machine.writeFile("c/a/b/one.xml");
    machine.writeFile("c/a/b/two.txt");
    GxDir parent;
    parent.setSource("c:\\A\\B\\");
    // The filter is a bare extension; an empty one lists both files but not the folder c.
    const QList<GXFile> xml = parent.GetFiles("xml");
    ASSERT_EQ(xml.size(), 1);
    // Entries join the parent's Source as it was typed with the name found on disk.
    EXPECT_EQ(xml[0].Source, "c:\\A\\B\\one.xml");
    EXPECT_EQ(parent.GetFiles("").size(), 2);
    const QList<GxDir> children = parent.GetDirectories("*");
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0].Source(), "c:\\A\\B\\c\\");
    EXPECT_EQ(parent.GetName(), "b");
    // Folder c is still empty, because the two files were written to its parent b.
    dir.Delete();
    EXPECT_EQ(dir.ErrCode(), 0);
    EXPECT_EQ(dir.Exists(), 0);
    dir.Delete();
    EXPECT_EQ(dir.ErrCode(), 2);
}

}  // namespace
}  // namespace nuvrel
