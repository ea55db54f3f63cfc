/*
 * Checks the waiting, naming and message box helpers against the real system and a recording
 * message box. The expected names are read from the system while the test runs, so it does not
 * depend on one machine or account.
 */
#include "runtime/system_functions.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QSysInfo>

#include "support/recording_services.h"

namespace nuvrel {
namespace {

TEST(SystemFunctions, WaitSecondsAnswersOneAtOnceOutOfRange) {
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(GxWaitSeconds(32769), 1);
    EXPECT_EQ(GxWaitSeconds(-1), 1);
    EXPECT_EQ(GxWaitSeconds(0), 0);
    // The limit shows that the refused values return without sleeping, since 32769 seconds would
    // be about nine hours.
    EXPECT_LT(timer.elapsed(), 500);
}

TEST(SystemFunctions, NamesComeFromTheSystemTrimmedToTheBuffer) {
    // The effective user is looked up, which can differ from the login name in the environment.
    const QString account = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    EXPECT_EQ(GxUserName(255), account);
    EXPECT_EQ(GxUserName(2), account.left(2));
    EXPECT_EQ(GxUserName(0), "");
    EXPECT_EQ(GxWorkstation(255), QSysInfo::machineHostName());
}

TEST(SystemFunctions, ShowMessageTakesButtonsIconAndDefaultFromTheStyle) {
    testing::RecordingMessageBox messages;
    ScopedService<MessageBoxService> scope(messages);
    // The style is a sum of parts: 4 asks for Yes and No, 32 for the question icon, and 256 for
    // the second button as default, which is index 1 because buttons count from 0 here.
    GxShowMessage("a", 4 + 32 + 256);
    GxShowMessage("b", 0);
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Question);
    EXPECT_EQ(messages.shown()[0].defaultButton, 1);
    EXPECT_EQ(messages.shown()[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.shown()[1].icon, MessageIcon::None);
    EXPECT_EQ(messages.shown()[1].text, "b");
}

}  // namespace
}  // namespace nuvrel
