#pragma once

#include "platform/failure.h"
#include "transfer/transfer_options.h"

namespace nuvrel {

class PendingTransferFile;

// Writes every row of the three tables, read as one state, into file, and finishes it without
// putting it in place. Answers why it could not; a cancellation has been told to the progress.
Expected<void> exportTablesTo(PendingTransferFile& file, const TransferOptions& options);

// Writes every row of the three tables to the transfer file, which is replaced only when all of
// them were written. Answers why it could not.
Expected<void> exportTransferFile(const TransferOptions& options);

}  // namespace nuvrel
