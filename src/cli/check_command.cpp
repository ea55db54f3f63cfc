#include <cstdio>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/transfer_run.h"
#include "platform/host_path.h"
#include "runtime/program_settings.h"
#include "transfer/transfer_check.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_messages.h"
#include "transfer/transfer_options.h"
#include "transfer/transfer_tables.h"

namespace nuvrel::cli {

namespace {

QString findingText(const TransferCheckReport::Finding& finding) {
    QString text = QStringLiteral("linha %1: tabela %2").arg(finding.line).arg(finding.table);
    if (!finding.field.isEmpty()) {
        text += QStringLiteral(", campo %1").arg(finding.field);
    }
    if (!finding.value.isEmpty()) {
        text += QStringLiteral(", valor \"%1\"").arg(finding.value);
    }
    return text + QStringLiteral(": ") + finding.why;
}

// Prints what the check found; answers the exit status, or the failure that kept the file from
// being read or found no line of the tables.
CommandResult printReport(const TransferCheckReport& report, const QString& path) {
    if (report.readStatus != 0) {
        return commandFailure(readFailure(report.readStatus, path));
    }
    // In the file's order, as every other output names the tables.
    for (const TransferTable& table : transferTables()) {
        const long lines = report.linesToStore.at(QLatin1String(table.name));
        std::printf("%s: %ld %s a gravar\n", table.name, lines, lines == 1 ? "linha" : "linhas");
    }
    using Kind = TransferCheckReport::Finding::Kind;
    for (const TransferCheckReport::Finding& finding : report.findings) {
        const bool isError = finding.kind == Kind::Error;
        const QString prefix =
            finding.kind == Kind::Changed ? QStringLiteral("aviso: ") : QString();
        std::fprintf(isError ? stderr : stdout, "%s%s\n", qPrintable(prefix),
                     qPrintable(findingText(finding)));
    }
    if (report.tableLines == 0) {
        return CommandFailure{noTableLinesMessage(path)};
    }
    return report.hasErrors() ? 1 : 0;
}

// The check's own verdict, for the log: the first reason the import would refuse the file.
QString checkOutcome(const TransferCheckReport& report, const QString& path) {
    if (report.readStatus != 0) {
        return readErrorMessage(report.readStatus, path);
    }
    for (const TransferCheckReport::Finding& finding : report.findings) {
        if (finding.kind == TransferCheckReport::Finding::Kind::Error) {
            return QStringLiteral("a importação recusaria o arquivo: ") + findingText(finding);
        }
    }
    if (report.tableLines == 0) {
        return noTableLinesMessage(path);
    }
    return QStringLiteral("a importação gravaria o arquivo");
}

void logCheck(const TransferCheckReport& report, const QString& path) {
    TransferLogLine line{operatorNameFromEnvironment(),
                         QStringLiteral("conferência"),
                         path,
                         {},
                         checkOutcome(report, path)};
    line.rows.insert(report.linesToStore.begin(), report.linesToStore.end());
    // The check leaves the database alone, its clock included.
    logTransfer(line, LogClock::Machine);
}

// Reads a transfer file as the import would and prints what it would store and what not.
CommandResult run(const CommandLine& commandLine) {
    const QString& filePath = commandLine.filePath;
    const QString path = filePath.isEmpty() ? kTransferFile : filePath;
    const TransferCheckReport report = checkTransferFile(toHostPath(path));
    CommandResult status = printReport(report, path);
    logCheck(report, path);
    return status;
}

}  // namespace

const Command& checkCommand() {
    static const Command command{
        .name = QStringLiteral("check"),
        .description = QStringLiteral(
            "lê o arquivo como o import leria, sem tocar no banco de dados, e lista o que ele não "
            "gravaria ou gravaria de outro modo."),
        .options = {transferFileOption()},
        .argumentsProblem = onlyFileArgument,
        .run = run,
    };
    return command;
}

}  // namespace nuvrel::cli
