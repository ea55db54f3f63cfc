/*
 * Runs the transfer and the check of a transfer file from the command line, answering 0 for
 * success and 1 for failure as exit codes. The transfer opens the database, hands the work to
 * PUTILNUVREL and closes up on both the normal and the RuntimeError path. The check works on the
 * file alone, through checkTransferFile, and prints what would be stored and what was found.
 */
#include "transfer_commands.h"

#include <cstdio>

#include "data/access/cs_connection.h"
#include "data/access/cs_status.h"
#include "data/opening/pdbopen.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "terminal_progress.h"
#include "transfer/putilnuvrel.h"
#include "transfer/transfer_check.h"
#include "transfer/transfer_messages.h"
#include "transfer/transfer_progress.h"

namespace nuvrel {

int runTransferCommand(const QString& mode, const QString& filePath) {
    ConsoleMessageBox console;
    // Declared after the console box it refers to, so it is destroyed first and never outlives it.
    ScopedService<MessageBoxService> messages(console);
    TerminalProgress progress;
    TransferOptions options;
    if (!filePath.isEmpty()) {
        options.filePath = filePath;
    }
    options.progress = &progress;
    // Waits without a table of the transfer's, the opening's among them, are told as well.
    const DefaultLockWaitObserver otherWaits(lockWaitReporter(&progress, {}));
    try {
        // As the utility window does when it starts: the database of the configuration file.
        short databaseType = 0;
        PDBOPEN(databaseType, 1);
        const bool done = PUTILNUVREL(mode, options);
        progress.finished();
        GxCsEnd();
        // A run can return true and still have shown an error in a message box; both must be good
        // for 0.
        return done && !console.errorShown() ? 0 : 1;
    } catch (const RuntimeError& error) {
        progress.finished();
        std::fprintf(stderr, "%s\n", qPrintable(error.report()));
        GxCsEnd();
        return 1;
    }
}

namespace {

// Field and value appear only when known: "linha 12: tabela DSER, campo dserusr, valor "abc": "
// and then the why.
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

}  // namespace

int runCheckCommand(const QString& filePath) {
    const QString path = filePath.isEmpty() ? kTransferFile : filePath;
    // The check needs the host path, while the messages take the program's path and map it
    // themselves.
    const TransferCheckReport report = checkTransferFile(toHostPath(path));
    if (report.readStatus != 0) {
        std::fprintf(stderr, "%s\n", qPrintable(readErrorMessage(report.readStatus, path)));
        return 1;
    }
    for (const auto& [table, lines] : report.linesToStore) {
        std::printf("%s: %ld %s a gravar\n", qPrintable(table), lines,
                    lines == 1 ? "linha" : "linhas");
    }
    using Kind = TransferCheckReport::Finding::Kind;
    for (const TransferCheckReport::Finding& finding : report.findings) {
        // Errors go to stderr without a prefix and the other findings to stdout, so redirecting
        // one stream separates them; only a Changed finding is marked "aviso: ".
        const bool isError = finding.kind == Kind::Error;
        const QString prefix =
            finding.kind == Kind::Changed ? QStringLiteral("aviso: ") : QString();
        std::fprintf(isError ? stderr : stdout, "%s%s\n", qPrintable(prefix),
                     qPrintable(findingText(finding)));
    }
    if (report.tableLines == 0) {
        std::fprintf(stderr, "%s\n", qPrintable(noTableLinesMessage(path)));
    }
    // The exit code rests on hasErrors() alone; warnings do not make the check fail.
    return report.hasErrors() ? 1 : 0;
}

}  // namespace nuvrel
