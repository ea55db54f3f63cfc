/*
 * Runs one piece of work inside a CommandSession and turns each way it can fail into a command's
 * result; the session outlives the work and closes the library on return.
 */
#include "cli/database_run.h"

#include "cli/command_session.h"
#include "platform/runtime_error.h"

namespace nuvrel::cli {

CommandResult runOnDatabase(const std::function<Expected<void>()>& work) {
    CommandSession session;
    if (const Expected<void> opened = session.openDatabase(); !opened) {
        return commandFailure(opened.error());
    }
    try {
        // The work may report a failure by returning it or by raising a RuntimeError; both end as
        // a CommandFailure with exit status 1.
        if (const Expected<void> done = work(); !done) {
            return commandFailure(done.error());
        }
    } catch (const RuntimeError& error) {
        return commandFailure(failureOfRaised(error));
    }
    return 0;
}

}  // namespace nuvrel::cli
