#pragma once

#include <QString>
#include <functional>

namespace nuvrel::cli {

// The INI's settings for the platform, the encryption layer and the datastore "Default".
void loadSettings(const QString& iniFile);

// The desktop program, given the INI named by --ini (empty: the default one).
using DesktopProgram = std::function<int(int argc, char** argv, const QString& iniFile)>;

// Answers --help, --version (with the version line) and the command of the command line; without
// a command, runs the desktop program. Answers the exit status: 2 for arguments or an INI that
// cannot be used.
int runProgram(int argc, char** argv, const QString& versionLine, const DesktopProgram& desktop);

}  // namespace nuvrel::cli
