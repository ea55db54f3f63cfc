#include "cli/database_run.h"

#include <cstdio>

#include "data/access/cs_connection.h"
#include "data/opening/pdbopen.h"
#include "platform/message_box.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "runtime/program_settings.h"

namespace nuvrel::cli {

int runOnDatabase(const std::function<bool()>& work) {
    ProgramSettings& settings = programSettings();
    readFolderSettings(settings);
    settings.operatorName = operatorNameFromEnvironment();
    settings.programName = QStringLiteral("UUTILNUVREL");
    ConsoleMessageBox console;
    ScopedService<MessageBoxService> messages(console);
    try {
        short databaseType = 0;
        PDBOPEN(databaseType, 1);
        const bool done = work();
        GxCsEnd();
        return done && !console.errorShown() ? 0 : 1;
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.report()));
        GxCsEnd();
        return 1;
    }
}

}  // namespace nuvrel::cli
