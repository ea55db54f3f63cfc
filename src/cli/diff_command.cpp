/*
 * Compares a transfer file with the database tables, writes the result in the format asked for and
 * records the run in the log. The session is opened first, the comparison runs on it, and its
 * result is either a failure, a refusal of the file or a list of differences. Each of these ends
 * in one log line and one exit status. The result goes to standard output, while the session's
 * informational messages are sent to standard error.
 */
#include <cstdio>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/command_session.h"
#include "cli/diff_output.h"
#include "cli/transfer_run.h"
#include "data/access/cs_state.h"
#include "platform/runtime_error.h"
#include "runtime/program_settings.h"
#include "transfer/transfer_diff.h"
#include "transfer/transfer_log.h"

namespace nuvrel::cli {

namespace {

// As diff(1): no difference, differences, or a trouble that kept the comparison from its end.
constexpr int kNoDifferences = 0;
constexpr int kDifferences = 1;
// Passed explicitly wherever the comparison fails, because the default status of a CommandFailure
// is 1, which here means that differences were found.
constexpr int kTrouble = 2;

const QString kTsv = QStringLiteral("tsv");

// The comparison's verdict and its differences per table, for the day's log.
TransferLogLine logLineOf(const TransferDiff& diff, const QString& path) {
    TransferLogLine line{operatorNameFromEnvironment(), QStringLiteral("comparação"), path, {}, {}};
    // A refused file has no counts worth logging, so the rows stay empty and the reason becomes
    // the outcome.
    if (!diff.refusal.isEmpty()) {
        line.outcome = diff.refusal;
        return line;
    }
    // Sums the tables for the outcome text. countsText reads only the four counts, so the total
    // needs no table of its own.
    TableDiffCounts total;
    for (const TableDiffCounts& counts : diff.tables) {
        line.rows[QLatin1String(counts.table->name)] = counts.differences();
        total.added += counts.added;
        total.removed += counts.removed;
        total.changed += counts.changed;
        total.unchanged += counts.unchanged;
    }
    line.outcome =
        total.differences() == 0 ? QStringLiteral("nenhuma alteração") : countsText(total);
    return line;
}

CommandResult report(const TransferDiff& diff, const CommandLine& commandLine) {
    if (!diff.refusal.isEmpty()) {
        return CommandFailure{diff.refusal, kTrouble};
    }
    // The value was checked against the accepted ones during parsing, so anything but tsv here is
    // "text" or an option left out, and both give the summary.
    if (commandLine.format == kTsv) {
        writeDiffTsv(diff, stdout);
        // Kept off standard output so that a script reads nothing but rows there; the summary
        // writes these lines itself, in its own stream.
        writeIgnoredLines(diff, stderr);
    } else {
        writeDiffSummary(diff, stdout);
    }
    return diff.hasDifferences() ? kDifferences : kNoDifferences;
}

// The comparison on the database the session opens, or the run-time error that stopped it.
Expected<TransferDiff> compareWithTables(CommandSession& session, const TransferOptions& options) {
    if (Expected<void> opened = session.openDatabase(); !opened) {
        return std::move(opened.error());
    }
    // A raised error is turned into a returned one, which leaves run with a single failure path to
    // log and report.
    try {
        return diffTransferFile(options);
    } catch (const RuntimeError& error) {
        return failureOfRaised(error);
    }
}

// Compares the transfer file with the three tables and reports what an import would change.
CommandResult run(const CommandLine& commandLine) {
    // Standard output carries the result alone.
    CommandSession session(ConsoleMessageBox::Information::ToStderr);
    // Declared after the session because it will hold a pointer to the session's progress, and so
    // it is destroyed first.
    TransferOptions options;
    // Without --file the path that TransferOptions starts with is kept, and the log lines below
    // name that same path.
    if (!commandLine.filePath.isEmpty()) {
        options.filePath = commandLine.filePath;
    }
    options.progress = &session.progress();
    Expected<TransferDiff> diff = compareWithTables(session, options);
    if (!diff) {
        // The operator's name is in the settings by now: the session's constructor put it there.
        TransferLogLine line{programSettings().operatorName,
                             QStringLiteral("comparação"),
                             options.filePath,
                             {},
                             diff.error().message};
        // The opening itself may have failed, so the time is taken from this machine and not from
        // the server.
        logTransfer(line, LogClock::Machine);
        return commandFailure(diff.error(), kTrouble);
    }
    // Ends the progress before the result is written to the terminal. The session's destructor
    // calls finished() once more.
    session.progress().finished();
    CommandResult status = report(*diff, commandLine);
    logTransfer(logLineOf(*diff, options.filePath),
                csState().GxCsConnected ? LogClock::Server : LogClock::Machine);
    return status;
}

}  // namespace

const Command& diffCommand() {
    // Static, because the table of commands keeps the address of this object.
    static const Command command{
        .name = QStringLiteral("diff"),
        .description = QStringLiteral(
            "compara o arquivo, lido como o import leria, com as tabelas DSER, GOBJ e FMSG, lidas "
            "como o export leria, e mostra por tabela as linhas a incluir, a excluir e a alterar "
            "(com as colunas, antes → depois), sem mudar as tabelas. Com --format tsv, uma linha "
            "por "
            "coluna diferente: tabela, chave, coluna, antes, depois e incluir, excluir ou "
            "alterar, separados por tabulação. Saída: 0 sem diferenças, 1 com diferenças, 2 "
            "quando não pôde comparar."),
        .options = {transferFileOption(), formatOption()},
        .argumentsProblem = onlyFileArgument,
        .run = run,
    };
    return command;
}

}  // namespace nuvrel::cli
