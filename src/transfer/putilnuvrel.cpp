/*
 * Runs one parameter-table transfer and turns its result into a log line and an answer. The mode
 * picks import or export; once that returns, read locks are released, the connection is committed
 * and the mouse pointer restored. Failures travel as values, and a RuntimeError caught on the way
 * becomes one too, so both kinds are logged before the caller hears of them.
 */
#include "transfer/putilnuvrel.h"

#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/library/data_library.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "runtime/program_settings.h"
#include "runtime/string_functions.h"
#include "transfer/transfer_export.h"
#include "transfer/transfer_import.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_messages.h"
#include "transfer/transfer_progress.h"

namespace nuvrel {

namespace {

const QString kProgram = QStringLiteral("PUTILNUVREL");

// The export or import itself, its rows counted.
Expected<QString> exportOrImport(const QString& chosen, const TransferOptions& options) {
    if (chosen == QLatin1String("L")) {
        return importTransferFile(options);
    }
    if (chosen == QLatin1String("G")) {
        if (Expected<void> written = exportTransferFile(options); !written) {
            return std::move(written.error());
        }
    }
    // A finished export ends here, as does a mode other than "L" or "G", which moves no rows.
    return kTransferDone;
}

Expected<QString> runTransfer(const QString& chosen, const TransferOptions& options) {
    // Held rather than returned at once, so that a returned failure also passes through the
    // closing steps below.
    Expected<QString> outcome = exportOrImport(chosen, options);
    programSettings().localDb.releaseReadLocks();
    if (csState().GxConnId != -1) {
        repeatWhileRetry([] { return GX_DB_ConnCommit(csState().GxConnId); }, kProgram);
    }
    platformServices().mousePointer().setPointer(programSettings().savedPointer);
    return outcome;
}

QString logOutcomeOf(const Expected<QString>& outcome, const TransferOptions& options) {
    // Tested before the outcome, so a cancelled run is logged as such whether it came back as a
    // message or a failure.
    if (cancelRequested(options.progress)) {
        return QStringLiteral("cancelada pelo operador");
    }
    return outcome ? *outcome : outcome.error().message;
}

}  // namespace

Expected<QString> transferParameterTables(const QString& mode, const TransferOptions& options) {
    // The modes are compared exactly, so "G " has to become "G" first.
    const QString chosen = trimmedRight(mode);
    // Declared outside the try, so the handler can still log the rows counted before the error.
    TransferRowCounts rows;
    TransferOptions counted = options;
    counted.rowCounts = &rows;
    const QString modeName =
        options.restoresBackupOf.isEmpty() ? transferModeName(chosen) : kRestoreModeName;
    TransferLogLine logLine{programSettings().operatorName, modeName, options.filePath, {}, {}};
    try {
        Expected<QString> outcome = runTransfer(chosen, counted);
        logLine.rows = rows;
        logLine.outcome = logOutcomeOf(outcome, options);
        logTransfer(logLine, csState().GxCsConnected ? LogClock::Server : LogClock::Machine);
        return outcome;
    } catch (const RuntimeError& error) {
        logLine.rows = rows;
        logLine.outcome = error.report();
        // The connection may be what failed: the log takes the machine's time.
        logTransfer(logLine, LogClock::Machine);
        return failureOfRaised(error);
    }
}

bool PUTILNUVREL(const QString& mode, const TransferOptions& options) {
    const Expected<QString> outcome = transferParameterTables(mode, options);
    if (!outcome) {
        // Rethrown before showFailure, so only a failure without an exception is shown here and
        // answers false.
        if (outcome.error().raised) {
            std::rethrow_exception(outcome.error().raised);
        }
        showFailure(outcome.error());
        return false;
    }
    showMessage(*outcome, MessageIcon::Information);
    return true;
}

}  // namespace nuvrel
