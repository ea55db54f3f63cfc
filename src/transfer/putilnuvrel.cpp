#include "transfer/putilnuvrel.h"

#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/library/data_library.h"
#include "platform/message_box.h"
#include "platform/platform_services.h"
#include "runtime/program_settings.h"
#include "runtime/string_functions.h"
#include "transfer/transfer_export.h"
#include "transfer/transfer_import.h"
#include "transfer/transfer_messages.h"

namespace nuvrel {

namespace {

const QString kProgram = QStringLiteral("PUTILNUVREL");

}  // namespace

bool PUTILNUVREL(const QString& mode, const TransferOptions& options) {
    const QString chosen = trimmedRight(mode);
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

}  // namespace nuvrel
