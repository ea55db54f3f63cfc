/*
 * Defines the import command, whose run hands mode "L" and the --file path to runTransfer and
 * answers its result unchanged.
 */
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/transfer_run.h"

namespace nuvrel::cli {

namespace {

CommandResult run(const CommandLine& commandLine) {
    return runTransfer(QStringLiteral("L"), commandLine.filePath);
}

}  // namespace

const Command& importCommand() {
    // A function-local static: made on first use, so the returned reference stays valid between
    // calls.
    static const Command command{
        .name = QStringLiteral("import"),
        .description = QStringLiteral(
            "substitui as linhas das tabelas DSER, GOBJ e FMSG pelas do arquivo de transferência, "
            "numa só transação."),
        .options = {transferFileOption()},
        .argumentsProblem = onlyFileArgument,
        .run = run,
    };
    return command;
}

}  // namespace nuvrel::cli
