#pragma once

#include <QString>

namespace nuvrel::cli {

struct CommandLine;

// The transfer without a window: "G" (export) or "L" (import), messages on the terminal; an
// import of a backup names the transfer file it restores. Answers the exit status: 0 when no
// error was reported.
int runTransfer(const QString& mode, const QString& filePath,
                const QString& restoresBackupOf = QString());

// The check of the transfer commands' arguments: --file alone.
QString onlyFileArgument(const CommandLine& commandLine);

}  // namespace nuvrel::cli
