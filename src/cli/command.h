#pragma once

#include <QString>
#include <QStringList>
#include <span>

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
    // Why the command line cannot run the command, or an empty text.
    QString (*argumentsProblem)(const CommandLine& commandLine) = nullptr;
    // Runs with the settings loaded; answers the exit status.
    int (*run)(const CommandLine& commandLine) = nullptr;
};

std::span<const Command* const> commands();
const Command* findCommand(const QString& name);

const Command& exportCommand();
const Command& importCommand();
const Command& checkCommand();
const Command& diffCommand();
const Command& setLoginCommand();
const Command& writeConnectionCommand();

}  // namespace nuvrel::cli
