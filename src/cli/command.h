#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <span>

class QCoreApplication;

namespace nuvrel::cli {

struct CommandLine;

// One headless command: what --help says of it, what it accepts and what it does. Each lives in
// its own file; commands() lists them all, so that a name is written once.
struct Command {
    QString name;
    QString arguments;    // the usage line after the name
    QString description;  // one paragraph for --help
    bool takesFile = false;
    bool takesFormat = false;
    bool takesDryRun = false;
    // Why the command line cannot run the command, or an empty text.
    QString (*argumentsProblem)(const CommandLine& commandLine) = nullptr;
    // Runs with the settings loaded; answers the exit status.
    int (*run)(const CommandLine& commandLine) = nullptr;
    // The application the command runs in; none: a QCoreApplication.
    std::unique_ptr<QCoreApplication> (*application)(int& argc, char** argv,
                                                     const CommandLine& commandLine) = nullptr;
    QStringList targets = {};  // the values --to takes; none: no --to
};

std::span<const Command* const> commands();
const Command* findCommand(const QString& name);
// Adds a command that needs more than the core (the program's wiring adds those of the windows'
// side); a name already in the table is kept.
void addCommand(const Command& command);

const Command& exportCommand();
const Command& importCommand();
const Command& checkCommand();
const Command& diffCommand();
const Command& backupsCommand();
const Command& restoreCommand();
const Command& setLoginCommand();
const Command& writeConnectionCommand();

}  // namespace nuvrel::cli
