#include "platform/program_end.h"

#include <cstdio>
#include <cstdlib>

namespace nuvrel {

void ProcessExit::endProgram(int exitCode) {
    std::fflush(nullptr);
    // No destructors or exit handlers: the end must not run windows' unload code.
    std::_Exit(exitCode);
}

}  // namespace nuvrel
