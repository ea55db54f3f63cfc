/*
 * Checks finding, deleting, reading and writing files by Windows-style names. Each test first
 * makes a TestMachine and fills it through writeFile, where "c/data" is what the functions see as
 * C:\data. Names and patterns must match whatever their case, and text is held to the ANSI code
 * page byte by byte.
 */
#include "runtime/file_functions.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/host_path.h"
#include "support/qt_printers.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

TEST(FileFunctions, FindOrdinaryFilesByNameOrPatternIgnoringCase) {
    testing::TestMachine machine;
    machine.writeFile("c/data/B.TXT");
    machine.writeFile("c/data/a.txt");
    machine.writeFile("c/data/.hidden.txt");
    // Writing inner makes sub.txt a folder, which fits the pattern *.txt but must not be found.
    machine.writeFile("c/data/sub.txt/inner");
    // By character code "B" sorts before "a", so this answer also shows that the order ignores
    // case.
    EXPECT_EQ(GxFileFind("C:\\DATA\\*.TXT"), "a.txt") << "first by name, folders skipped";
    EXPECT_EQ(GxFileFind("c:\\data\\b.txt"), "B.TXT");
    EXPECT_EQ(GxFileFind("c:\\data\\?.txt"), "a.txt");
    EXPECT_EQ(GxFileFind("c:\\data\\.hidden.txt"), "") << "hidden files do not count";
    EXPECT_EQ(GxFileFind("c:\\data\\sub.txt"), "");
    EXPECT_EQ(GxFileFind("c:\\nowhere\\*.*"), "");
    EXPECT_EQ(GxFileExists("c:\\data\\*.*"), 1);
    EXPECT_EQ(GxFileExists("c:\\data\\*.doc"), 0);
    EXPECT_EQ(GxFileFound("c:\\data\\a.txt"), 1);
    EXPECT_EQ(GxFileExists(""), 0);
}

TEST(FileFunctions, DeleteEveryMatchAndSayWhetherAllWentWell) {
    testing::TestMachine machine;
    machine.writeFile("c/tmp/x1.TMP");
    machine.writeFile("c/tmp/x2.tmp");
    machine.writeFile("c/tmp/keep.txt");
    EXPECT_TRUE(GxFileDelete("c:\\tmp\\*.tmp"));
    EXPECT_EQ(GxFileExists("c:\\tmp\\*.tmp"), 0);
    EXPECT_EQ(GxFileExists("c:\\tmp\\keep.txt"), 1);
    EXPECT_FALSE(GxFileDelete("c:\\tmp\\*.tmp")) << "nothing to delete is an error";
}

TEST(FileFunctions, ReadWholeFilesFromTheAnsiCodePage) {
    testing::TestMachine machine;
    QByteArray big(1300, 'a');
    // Five more bytes, one character each, make 1305. Byte 0x80 is the euro sign in Windows-1252
    // but a control character in Latin-1, so it tells the two apart.
    big.append("\xE7\xE3o \x80");
    machine.writeFile("c/in.txt", big);
    const QString text = GxFileRead("C:\\IN.TXT");
    EXPECT_EQ(text.size(), 1305);
    EXPECT_TRUE(text.endsWith(QStringLiteral("ção €")));
    EXPECT_EQ(GxFileRead("c:\\missing.txt"), "");
    EXPECT_EQ(GxFileToText("  "), "");
    EXPECT_EQ(GxFileToText("c:\\in.txt"), text);
}

TEST(FileFunctions, WriteTextToANewTemporaryFile) {
    testing::TestMachine machine;
    // The file is there only to make the folder exist.
    machine.writeFile("c/temp/.keep");
    const QString name = GxTextToTempFile(QStringLiteral("Olá\r\n"), "C:\\temp");
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(name.startsWith("C:\\temp\\0"));
    EXPECT_TRUE(name.endsWith("_gx.TMP"));
    // toHostPath turns the C: name into one QFile can open, so the raw bytes are checked without
    // going through GxFileRead.
    QFile file(toHostPath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Ol\xE1\r\n"));
    // Empty text gives no name.
    EXPECT_EQ(GxTextToTempFile("", "C:\\temp"), "");
}

}  // namespace
}  // namespace nuvrel
