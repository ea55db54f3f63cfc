/*
 * Checks the random temporary names and the search for one that is free in a folder. The search
 * tests run on a TestMachine, whose host files stand for the paths on drive C and the program
 * folder. Filling a folder with all possible names forces the fallback without depending on
 * chance.
 */
#include "runtime/temp_names.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/platform_services.h"
#include "runtime/file_functions.h"
#include "runtime/runtime_random.h"
#include "support/qt_printers.h"
#include "support/recording_services.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

TEST(GxRandomName, IsAZeroFourDigitsAndTheSuffix) {
    const QRegularExpression shape("^0\\d{4}_gx$");
    // The names are random, so many are drawn to make a rare malformed one, such as a number with
    // lost leading zeros, likely to show.
    for (int i = 0; i < 200; ++i) {
        const QString name = GxRandomName();
        ASSERT_TRUE(shape.match(name).hasMatch()) << name.toStdString();
    }
}

TEST(GxTempFileName, AnswersANameThatIsFreeInTheFolder) {
    testing::TestMachine machine;
    machine.writeFile("c/t/.keep");
    const QString name = GxTempFileName(QStringLiteral("C:\\t"));
    // Four backslashes in the literal are two in the pattern, which match one in the name.
    EXPECT_TRUE(QRegularExpression("^C:\\\\t\\\\0\\d{4}_gx\\.TMP$").match(name).hasMatch())
        << name.toStdString();
    EXPECT_EQ(GxFileExists(name), 0) << "the file is not created";
}

TEST(GxTempFileName, FallsBackToTheProgramFolderAndFinallyShowsTheMessage) {
    testing::TestMachine machine;
    // Every possible name taken in the first folder.
    for (int n = 0; n < 10000; ++n) {
        machine.writeFile(QStringLiteral("c/full/0%1_gx.TMP").arg(n, 4, 10, QLatin1Char('0')));
    }
    const QString inProgramFolder = GxTempFileName(QStringLiteral("C:\\full"));
    EXPECT_TRUE(inProgramFolder.startsWith(programFolderText())) << inProgramFolder.toStdString();

    // With the program folder full as well, neither place has a free name left and the next call
    // must show the message.
    for (int n = 0; n < 10000; ++n) {
        machine.writeFile(QStringLiteral("program/0%1_gx.TMP").arg(n, 4, 10, QLatin1Char('0')));
    }
    testing::RecordingMessageBox messages;
    ScopedService<MessageBoxService> scope(messages);
    GxTempFileName(QStringLiteral("C:\\full"));
    EXPECT_EQ(messages.texts(), QStringList{"Error Cannot Open File in " + programFolderText()});
}

}  // namespace
}  // namespace nuvrel
