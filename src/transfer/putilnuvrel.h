#pragma once

#include <QString>

#include "transfer/transfer_options.h"

namespace nuvrel {

// The parameter-table transfer: mode "G" writes the transfer file from DSER, GOBJ and FMSG,
// mode "L" replaces their rows by the file's lines. Answers false when an error was shown to
// the operator. A database failure the data layer cannot classify raises its run-time error.
bool PUTILNUVREL(const QString& mode, const TransferOptions& options = {});

}  // namespace nuvrel
