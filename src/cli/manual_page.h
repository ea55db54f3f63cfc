#pragma once

#include <QString>

namespace nuvrel::cli {

// The manual page utilnuvrel(1) in roff, written from the command table as --help is: NAME,
// SYNOPSIS (one entry per command), DESCRIPTION, OPTIONS, COMMANDS (a subsection each, with its
// options), then the sections of tail (FILES, ENVIRONMENT, EXIT STATUS, EXAMPLES), as they are.
QString manualPage(const QString& version, const QString& date, const QString& tail);

}  // namespace nuvrel::cli
