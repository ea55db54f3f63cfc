#include "transfer/table_snapshot.h"

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/library/data_library.h"
#include "transfer/transfer_progress.h"

namespace nuvrel {

namespace {

const QString kProgram = QStringLiteral("PUTILNUVREL");

}  // namespace

TableSnapshot::TableSnapshot(TransferProgress* progress) {
    GxCsConnect();
    repeatWhileRetry([] { return GX_DB_ConnBeginSnapshot(csState().GxConnId); }, kProgram,
                     lockWaitReporter(progress, {}));
}

TableSnapshot::~TableSnapshot() {
    // The rows are read: a transaction that cannot end (a connection gone) holds nothing more.
    const CsState& state = csState();
    if (state.GxCsConnected && state.GxConnId != -1) {
        GX_DB_ConnEndSnapshot(state.GxConnId);
    }
}

}  // namespace nuvrel
