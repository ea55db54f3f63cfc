/*
 * Defines the export command: an entry whose run hands mode "G" and the --file path to the shared
 * transfer routine.
 */
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/transfer_run.h"

namespace nuvrel::cli {

namespace {

CommandResult run(const CommandLine& commandLine) {
    return runTransfer(QStringLiteral("G"), commandLine.filePath);
}

}  // namespace

const Command& exportCommand() {
    // Built on the first call and then shared, so each caller gets the same object.
    static const Command command{
        .name = QStringLiteral("export"),
        .description =
            QStringLiteral("grava as tabelas DSER, GOBJ e FMSG no arquivo de transferência "
                           "(c:\\txt\\UTILNUVREL.TXT, ou PATH)."),
        .options = {transferFileOption()},
        .argumentsProblem = onlyFileArgument,
        .run = run,
    };
    return command;
}

}  // namespace nuvrel::cli
