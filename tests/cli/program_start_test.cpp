#include "cli/program_start.h"

#include <gtest/gtest.h>

#include <QDir>

#include "support/scoped_environment.h"

namespace nuvrel::cli {
namespace {

// The tests' executable has no INI beside it: the user's configuration folder comes first.
TEST(ProgramStart, AnIniFoundThatCannotBeReadStopsTheProgramBeforeItsWindows) {
    const testing::TemporaryConfigHome configHome;
    // A folder where the file should be: found, but no INI can be read from it.
    ASSERT_TRUE(QDir().mkpath(configHome.path() + "/utilnuvrel/utilnuvrel.ini"));
    char program[] = "utilnuvrel";
    char* argv[] = {program, nullptr};
    bool desktopStarted = false;
    const int status = runProgram(1, argv, "utilnuvrel 0.0.0", [&](int, char**, const QString&) {
        desktopStarted = true;
        return 0;
    });
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(desktopStarted);
}

}  // namespace
}  // namespace nuvrel::cli
