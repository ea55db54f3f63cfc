#include "cli/transfer_run.h"

#include <cstdio>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/terminal.h"
#include "data/access/cs_connection.h"
#include "data/access/cs_status.h"
#include "data/opening/pdbopen.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "runtime/program_settings.h"
#include "transfer/putilnuvrel.h"
#include "transfer/transfer_messages.h"
#include "transfer/transfer_progress.h"

namespace nuvrel::cli {

int runTransfer(const QString& mode, const QString& filePath, const QString& restoresBackupOf) {
    // The program as the window's transfer knows it.
    ProgramSettings& settings = programSettings();
    readFolderSettings(settings);
    settings.operatorName = operatorNameFromEnvironment();
    settings.programName = QStringLiteral("UUTILNUVREL");
    ConsoleMessageBox console;
    ScopedService<MessageBoxService> messages(console);
    TerminalProgress progress;
    TransferOptions options;
    if (!filePath.isEmpty()) {
        options.filePath = filePath;
    }
    options.progress = &progress;
    options.restoresBackupOf = restoresBackupOf;
    // Waits without a table of the transfer's, the opening's among them, are told as well.
    const DefaultLockWaitObserver otherWaits(lockWaitReporter(&progress, {}));
    try {
        // As the utility window does when it starts: the database of the configuration file.
        short databaseType = 0;
        PDBOPEN(databaseType, 1);
        const bool done = PUTILNUVREL(mode, options);
        progress.finished();
        GxCsEnd();
        return done && !console.errorShown() ? 0 : 1;
    } catch (const RuntimeError& error) {
        progress.finished();
        std::fprintf(stderr, "%s\n", qPrintable(error.report()));
        GxCsEnd();
        return 1;
    }
}

QString onlyFileArgument(const CommandLine& commandLine) {
    return commandLine.commandArguments.isEmpty()
               ? QString()
               : QStringLiteral("%1 não recebe argumentos além de --file")
                     .arg(commandLine.command->name);
}

}  // namespace nuvrel::cli
