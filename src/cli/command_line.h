#pragma once

#include <QString>
#include <QStringList>

#include "platform/program_environment.h"

namespace nuvrel::cli {

struct Command;

struct CommandLine {
    QString iniFile;
    const Command* command = nullptr;  // none: the desktop program
    QStringList commandArguments;
    QString filePath;     // --file: the transfer file of this run
    QString target;       // --to: where the command's output goes
    QString format;       // --format: how the command writes its result
    bool dryRun = false;  // --dry-run: say what the command would change, change nothing
    bool showHelp = false;
    bool showVersion = false;
    QString error;  // set when the arguments cannot be used
};

CommandLine parseCommandLine(const QStringList& arguments);
// Why the INI of the environment cannot be used (named by --ini and missing; named or found and
// unreadable, a folder say), or an empty text: running on defaults instead would fail later, far
// from the cause.
QString iniFileProblem(const ProgramEnvironment& environment);
// The whole --help text, every command of the table with its usage line and description.
QString usageText();

}  // namespace nuvrel::cli
