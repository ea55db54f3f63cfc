#include "transfer/putilnuvrel.h"

#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/library/data_library.h"
#include "platform/message_box.h"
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

// The export or import itself, its messages shown and its rows counted.
bool runTransfer(const QString& chosen, const TransferOptions& options) {
    bool done = true;
    if (chosen == QLatin1String("G")) {
        done = exportTransferFile(options);
    }
    if (chosen != QLatin1String("L")) {
        // A failed export has said why; only a finished one is reported as such.
        if (done) {
            showMessage(kTransferDone, MessageIcon::Information);
        }
    } else {
        done = importTransferFile(options);
    }
    programSettings().localDb.releaseReadLocks();
    if (csState().GxConnId != -1) {
        repeatWhileRetry([] { return GX_DB_ConnCommit(csState().GxConnId); }, kProgram);
    }
    platformServices().mousePointer().setPointer(programSettings().savedPointer);
    return done;
}

QString outcomeOf(const QString& lastMessage, const TransferOptions& options) {
    if (cancelRequested(options.progress)) {
        return QStringLiteral("cancelada pelo operador");
    }
    return lastMessage;
}

}  // namespace

bool PUTILNUVREL(const QString& mode, const TransferOptions& options) {
    const QString chosen = trimmedRight(mode);
    TransferRowCounts rows;
    TransferOptions counted = options;
    counted.rowCounts = &rows;
    const QString modeName =
        options.restoresBackupOf.isEmpty() ? transferModeName(chosen) : kRestoreModeName;
    TransferLogLine logLine{programSettings().operatorName, modeName, options.filePath, {}, {}};
    bool done = false;
    {
        LastMessageRecorder messages;
        try {
            done = runTransfer(chosen, counted);
        } catch (const RuntimeError& error) {
            logLine.rows = rows;
            logLine.outcome = error.report();
            // The connection may be what failed: the log takes the machine's time.
            logTransfer(logLine, LogClock::Machine);
            throw;
        }
        logLine.outcome = outcomeOf(messages.lastText(), options);
    }
    logLine.rows = rows;
    logTransfer(logLine, csState().GxCsConnected ? LogClock::Server : LogClock::Machine);
    return done;
}

}  // namespace nuvrel
