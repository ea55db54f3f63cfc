#pragma once

#include <QString>

#include "cli/command.h"

namespace nuvrel::cli {

// The transfer without a window: "G" (export) or "L" (import), progress and closing message on
// the terminal; an import of a backup names the transfer file it restores. Answers 0, or why it
// failed.
CommandResult runTransfer(const QString& mode, const QString& filePath,
                          const QString& restoresBackupOf = QString());

// The check of the transfer commands' arguments: --file alone.
QString onlyFileArgument(const CommandLine& commandLine);

}  // namespace nuvrel::cli
