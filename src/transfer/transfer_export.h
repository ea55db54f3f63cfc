#pragma once

#include "transfer/transfer_options.h"

namespace nuvrel {

class PendingTransferFile;

// Writes every row of the three tables, read as one state, into file, and finishes it without
// putting it in place. Answers false after showing why it could not, or after telling the
// progress of a cancellation.
bool exportTablesTo(PendingTransferFile& file, const TransferOptions& options);

// Writes every row of the three tables to the transfer file, which is replaced only when all of
// them were written. Answers false after showing why it could not.
bool exportTransferFile(const TransferOptions& options);

}  // namespace nuvrel
