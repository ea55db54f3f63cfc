#include "cli/transfer_run.h"

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/command_session.h"
#include "platform/runtime_error.h"
#include "transfer/putilnuvrel.h"

namespace nuvrel::cli {

int runTransfer(const QString& mode, const QString& filePath, const QString& restoresBackupOf) {
    CommandSession session;
    TransferOptions options;
    if (!filePath.isEmpty()) {
        options.filePath = filePath;
    }
    options.progress = &session.progress();
    options.restoresBackupOf = restoresBackupOf;
    try {
        session.openDatabase();
        const bool done = PUTILNUVREL(mode, options);
        return done && !session.errorShown() ? 0 : 1;
    } catch (const RuntimeError& error) {
        session.reportFailure(error.report());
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
