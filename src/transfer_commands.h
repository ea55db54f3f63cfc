#pragma once

#include <QString>

namespace nuvrel {

// The transfer without a window: "G" (export) or "L" (import), messages on the terminal.
// Answers the exit status: 0 when no error was reported.
int runTransferCommand(const QString& mode, const QString& filePath);

// Reads a transfer file as the import would and prints what it would store and what not.
int runCheckCommand(const QString& filePath);

}  // namespace nuvrel
