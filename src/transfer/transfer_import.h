#pragma once

#include "transfer/transfer_options.h"

namespace nuvrel {

// Replaces the rows of the three tables by the transfer file's lines, in one transaction that
// is committed only when every line went in. Answers false after showing why it could not.
bool importTransferFile(const TransferOptions& options);

}  // namespace nuvrel
