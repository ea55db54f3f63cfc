/*
 * Runs one transfer for a command: opens the database through a CommandSession, calls
 * transferParameterTables, and either passes its closing message to the session or answers the
 * first error as a command failure.
 */
#include "cli/transfer_run.h"

#include "cli/command_line.h"
#include "cli/command_session.h"
#include "transfer/putilnuvrel.h"

namespace nuvrel::cli {

CommandResult runTransfer(const QString& mode, const QString& filePath,
                          const QString& restoresBackupOf) {
    CommandSession session;
    TransferOptions options;
    // Set only when a path was given; otherwise the default in TransferOptions stands.
    if (!filePath.isEmpty()) {
        options.filePath = filePath;
    }
    // Points at the session's progress, so session must outlive the transfer; it is a local of
    // this function for that reason.
    options.progress = &session.progress();
    options.restoresBackupOf = restoresBackupOf;
    if (const Expected<void> opened = session.openDatabase(); !opened) {
        return commandFailure(opened.error());
    }
    const Expected<QString> outcome = transferParameterTables(mode, options);
    if (!outcome) {
        return commandFailure(outcome.error());
    }
    session.tell(*outcome);
    return 0;
}

QString onlyFileArgument(const CommandLine& commandLine) {
    return commandLine.commandArguments.isEmpty()
               ? QString()
               : QStringLiteral("%1 não recebe argumentos além de --file")
                     .arg(commandLine.command->name);
}

}  // namespace nuvrel::cli
