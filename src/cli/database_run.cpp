#include "cli/database_run.h"

#include "cli/command_session.h"
#include "platform/runtime_error.h"

namespace nuvrel::cli {

int runOnDatabase(const std::function<bool()>& work) {
    CommandSession session;
    try {
        session.openDatabase();
        const bool done = work();
        return done && !session.errorShown() ? 0 : 1;
    } catch (const RuntimeError& error) {
        session.reportFailure(error.report());
        return 1;
    }
}

}  // namespace nuvrel::cli
