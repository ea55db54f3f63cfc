#pragma once

#include <QString>
#include <QStringList>

#include "platform/program_environment.h"

namespace nuvrel::cli {

struct Command;
struct CommandOption;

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
// The words of a usage, a group in brackets being one word: "[--file PATH]".
QStringList usageWordsOf(const QString& text);
// The usage lines, one per command (wrapped between options, never inside brackets).
QString synopsisText();
// The whole --help text: the usage lines, then every command of the table with its description
// and its options, then the options of all of them.
QString usageText();
// A command's usage as words: "utilnuvrel", "[--ini FILE]", its name, its options and operands.
QStringList commandUsageWords(const Command& command);
// The options every command takes (--ini, --help, --version).
QList<CommandOption> generalCommandOptions();

}  // namespace nuvrel::cli
