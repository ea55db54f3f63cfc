#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <span>

#include "platform/failure.h"

class QCoreApplication;

namespace nuvrel::cli {

struct CommandLine;

// A command that could not do its work: the line the program prints on stderr as it ends, and
// its exit status.
struct CommandFailure {
    QString message;
    int exitStatus = 1;
};

// What a command ends with: its exit status, or its failure.
using CommandResult = Expected<int, CommandFailure>;

// A failure of the work a command runs, ended with the status given (nothing is printed for a
// cancellation: the progress has said it).
CommandFailure commandFailure(const Failure& failure, int exitStatus = 1);

// An option a command takes: "--name VALUE", its line of help and, when it takes only some
// values, which.
struct CommandOption {
    QString name;               // without the leading "--"
    QString value;              // what the usage calls its value ("PATH"); empty for a flag
    QString help;               // one line
    QStringList accepted = {};  // the values it takes; empty: any
    bool required = false;      // the usage writes it without brackets

    // What the usage shows for its value: the accepted values ("screen|printer"), else its name.
    QString shownValue() const;
    // "--file PATH", "--to screen|printer|pdf|html", "--dry-run".
    QString usage() const;
};

// One headless command: what --help and the manual page say of it, what it accepts and what it
// does. Each lives in its own file; commands() lists them all, so that a name is written once.
struct Command {
    QString name;
    QString description;  // one paragraph
    QList<CommandOption> options = {};
    QString operands = {};  // the usage after the options: "USER", "[BACKUP]"
    // Why the command line cannot run the command, or an empty text; the options were checked
    // against the table already.
    QString (*argumentsProblem)(const CommandLine& commandLine) = nullptr;
    // Runs with the settings loaded; answers the exit status or the failure.
    CommandResult (*run)(const CommandLine& commandLine) = nullptr;
    // The application the command runs in; none: a QCoreApplication.
    std::unique_ptr<QCoreApplication> (*application)(int& argc, char** argv,
                                                     const CommandLine& commandLine) = nullptr;

    const CommandOption* option(const QString& optionName) const;
    bool takes(const QString& optionName) const { return option(optionName) != nullptr; }
    // Its options and operands as the usage line writes them, each option in brackets.
    QStringList usageWords() const;
};

// The options several commands share.
CommandOption transferFileOption();
CommandOption formatOption();

std::span<const Command* const> commands();
const Command* findCommand(const QString& name);
// Adds a command that needs more than the core (the program's wiring adds those of the windows'
// side); a name already in the table is kept.
void addCommand(const Command& command);

// A command in the table while the object lives, and out of it after.
class AddedCommand {
public:
    explicit AddedCommand(const Command& command);
    ~AddedCommand();
    AddedCommand(const AddedCommand&) = delete;
    AddedCommand& operator=(const AddedCommand&) = delete;

private:
    const Command& command_;
    bool added_;
};

const Command& exportCommand();
const Command& importCommand();
const Command& checkCommand();
const Command& diffCommand();
const Command& backupsCommand();
const Command& restoreCommand();
const Command& setLoginCommand();
const Command& writeConnectionCommand();

}  // namespace nuvrel::cli
