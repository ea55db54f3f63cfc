#pragma once

#include "transfer/transfer_options.h"

namespace nuvrel {

// Writes every row of the three tables to the transfer file, which is replaced only when all of
// them were written. Answers false after showing why it could not.
bool exportTransferFile(const TransferOptions& options);

}  // namespace nuvrel
