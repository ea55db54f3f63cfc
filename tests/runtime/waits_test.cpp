/*
 * Checks that waiting keeps the event pump running, both for a plain sleep and while a child
 * process works. A RecordingEventPump takes the place of the real one for the length of a test, so
 * the calls can be counted. The child is a real shell script that writes its arguments to a file.
 */
#include "runtime/waits.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/platform_services.h"
#include "support/qt_printers.h"
#include "support/recording_services.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

TEST(GxSleep, WaitsThroughTheEventPump) {
    testing::RecordingEventPump pump;
    ScopedService<EventPump> scope(pump);
    GxSleep(800);
    EXPECT_EQ(pump.waits, QList<int>{800});
}

TEST(GxShellWait, RunsTheProgramWithQuotedArgumentsAndWaitsForIt) {
    testing::TestMachine machine;
    // The script takes its first argument as the output path and prints each remaining one
    // followed by a bar, so wrongly split arguments would show. The short sleep keeps it alive
    // long enough for the wait to matter.
    const QString script = machine.writeFile("c/bin/record.sh",
                                             "#!/bin/sh\nout=$1; shift; sleep 0.2\n"
                                             "printf '%s|' \"$@\" > \"$out\"\n");
    // Without the execute permission the script could not be started as a program.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The blank in the path makes the test depend on quoted arguments staying whole.
    const QString target = machine.root() + "/out file.txt";
    testing::RecordingEventPump pump;
    ScopedService<EventPump> scope(pump);
    EXPECT_EQ(GxShellWait("C:\\BIN\\record.sh", "\"" + target + "\" \"a b\" c"), 0);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the child had finished when the call returned";
    EXPECT_EQ(file.readAll(), "a b|c|");
    EXPECT_GT(pump.pendingEventRuns, 0) << "window messages ran while waiting";
}

// The answer is 0 either way; a program that never started leaves nothing to wait for.
TEST(GxShellWait, DoesNotWaitForAProgramThatCannotStart) {
    testing::RecordingEventPump pump;
    ScopedService<EventPump> scope(pump);
    EXPECT_EQ(GxShellWait("/no/such/program", "x"), 0);
    EXPECT_EQ(pump.pendingEventRuns, 0) << "no wait loop for a process that is not running";
}

}  // namespace
}  // namespace nuvrel
