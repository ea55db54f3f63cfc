#pragma once

#include <QString>

#include "platform/failure.h"
#include "transfer/transfer_options.h"

namespace nuvrel {

// Replaces the rows of the three tables by the transfer file's lines, in one transaction that
// is committed only when every line went in. Answers the message that closes it ("Operação
// concluída!!!" and where the old rows were kept), or why it could not.
Expected<QString> importTransferFile(const TransferOptions& options);

}  // namespace nuvrel
