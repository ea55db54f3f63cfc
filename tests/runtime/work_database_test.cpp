/*
 * Checks the life of the one work database: opened in the folder named by TEMP, kept by a second
 * open, and deleted on close. The open state lives outside the fixture, so each test is followed
 * by a close. Failures go to a recording message box and a recording program end, which let the
 * test go on and look at what happened.
 */
#include "runtime/work_database.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/platform_services.h"
#include "support/qt_printers.h"
#include "support/recording_services.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

class WorkDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        previousTemp_ = qgetenv("TEMP");
        // TEMP must point into the test machine before the first GxWorkDb(true), so that the file
        // is created there.
        qputenv("TEMP", QFile::encodeName(machine_.root()));
    }
    void TearDown() override {
        // The database is closed while TEMP and the machine's folder are still in place; left
        // open, it would carry over into the next test.
        GxWorkDb(false);
        qputenv("TEMP", previousTemp_);
    }

    testing::TestMachine machine_;
    QByteArray previousTemp_;
};

TEST_F(WorkDatabase, OpensOnceInTheTemporaryFolderAndIsDisposedOf) {
    GxWorkDb(true);
    ASSERT_TRUE(workDatabaseIsOpen());
    const QString file = workDatabaseFile();
    EXPECT_EQ(QFileInfo(file).absolutePath(), machine_.root());
    EXPECT_TRUE(file.endsWith("_gx.MDB"));
    EXPECT_TRUE(QFileInfo::exists(file));
    GxWorkDb(true);
    EXPECT_EQ(workDatabaseFile(), file) << "a second open keeps the first";
    GxWorkDb(false);
    EXPECT_FALSE(workDatabaseIsOpen());
    // Closing removes the file too, not just the connection.
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(WorkDatabase, ClosingWhenNeverOpenedDoesNothing) {
    testing::RecordingMessageBox messages;
    ScopedService<MessageBoxService> scope(messages);
    GxWorkDb(false);
    EXPECT_FALSE(workDatabaseIsOpen());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(WorkDatabase, AFailureIsShownAndEndsTheProgram) {
    // This replaces the value from SetUp with a folder that does not exist, so creating the
    // database fails.
    qputenv("TEMP", QFile::encodeName(machine_.root() + "/missing-folder"));
    testing::RecordingMessageBox messages;
    // Stands in for the end of the program, which would otherwise take the test run with it.
    testing::RecordingProgramEnd end;
    ScopedService<MessageBoxService> messageScope(messages);
    ScopedService<ProgramEnd> endScope(end);
    GxWorkDb(true);
    EXPECT_FALSE(workDatabaseIsOpen());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith(" Error no. 3044 "))
        << messages.texts().front().toStdString();
    EXPECT_TRUE(end.ended);
}

}  // namespace
}  // namespace nuvrel
