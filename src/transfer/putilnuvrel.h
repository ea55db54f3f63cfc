#pragma once

#include <QString>

#include "platform/failure.h"
#include "transfer/transfer_options.h"

namespace nuvrel {

// The parameter-table transfer: mode "G" writes the transfer file from DSER, GOBJ and FMSG,
// mode "L" replaces their rows by the file's lines; the daily log gets its line. Answers the
// message that closes it, or why it could not, a run-time error of the data layer included.
Expected<QString> transferParameterTables(const QString& mode, const TransferOptions& options);

// The transfer as the window runs it: the closing message or the failure is shown to the
// operator. Answers false when it failed; a run-time error of the data layer is raised again.
bool PUTILNUVREL(const QString& mode, const TransferOptions& options = {});

}  // namespace nuvrel
