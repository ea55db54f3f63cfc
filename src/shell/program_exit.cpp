/*
 * Shuts down the program's data access, closing the local database only if it is open, and
 * separately ends the process through the platform's program-end service.
 */
#include "shell/program_exit.h"

#include "data/access/cs_connection.h"
#include "platform/platform_services.h"
#include "runtime/program_settings.h"
#include "runtime/work_database.h"

namespace nuvrel {

void releaseProgramResources() {
    ProgramSettings& settings = programSettings();
    if (settings.localDb.isOpen()) {
        settings.localDb.close();
        settings.localDb = LocalDatabase();
    }
    GxWorkDb(false);
    GxCsEnd();
}

void endProgramNow() {
    platformServices().programEnd().endProgram(0);
}

}  // namespace nuvrel
