/*
 * Keeps the one table of headless commands, looks commands up in it by name and turns an entry
 * into the words of its usage. The table holds pointers, not copies, so a command must stay alive
 * for as long as it is listed. Lookups, additions and the guard object go through findCommand,
 * where the name is the key and the first entry with it wins. AddedCommand undoes its own addition
 * on destruction, which lets a command be listed for one scope.
 */
#include "cli/command.h"

#include <vector>

namespace nuvrel::cli {

// The exit status is kept for a cancellation too, so a script still learns that the command did
// not finish.
CommandFailure commandFailure(const Failure& failure, int exitStatus) {
    return {failure.cancelled() ? QString() : failure.message, exitStatus};
}

namespace {

std::vector<const Command*>& table() {
    // Filled on the first call, so the commands' own statics are built on demand and not in an
    // order that depends on other files.
    static std::vector<const Command*> all = {
        &exportCommand(),  &importCommand(),  &checkCommand(),    &diffCommand(),
        &backupsCommand(), &restoreCommand(), &setLoginCommand(), &writeConnectionCommand()};
    return all;
}

}  // namespace

QString CommandOption::shownValue() const {
    // The accepted values win over the value's name: with text and tsv accepted, FORMAT is shown
    // as "text|tsv".
    return accepted.isEmpty() ? value : accepted.join(QLatin1Char('|'));
}

QString CommandOption::usage() const {
    const QString shown = shownValue();
    return shown.isEmpty() ? QStringLiteral("--") + name
                           : QStringLiteral("--%1 %2").arg(name, shown);
}

const CommandOption* Command::option(const QString& optionName) const {
    for (const CommandOption& candidate : options) {
        if (candidate.name == optionName) {
            return &candidate;
        }
    }
    return nullptr;
}

QStringList Command::usageWords() const {
    QStringList words;
    for (const CommandOption& candidate : options) {
        words.append(candidate.required ? candidate.usage()
                                        : QLatin1Char('[') + candidate.usage() + QLatin1Char(']'));
    }
    // The operands stay one entry even when they hold several words; synopsisText splits them with
    // usageWordsOf.
    if (!operands.isEmpty()) {
        words.append(operands);
    }
    return words;
}

CommandOption transferFileOption() {
    return {QStringLiteral("file"), QStringLiteral("PATH"),
            QStringLiteral("o arquivo de transferência (sem a opção, c:\\txt\\UTILNUVREL.TXT), um "
                           "caminho desta máquina ou do programa")};
}

CommandOption formatOption() {
    return {QStringLiteral("format"),
            QStringLiteral("FORMAT"),
            QStringLiteral("text, o resumo para ler, ou tsv, uma linha por coluna diferente, "
                           "separada por tabulações, para scripts"),
            {QStringLiteral("text"), QStringLiteral("tsv")}};
}

std::span<const Command* const> commands() {
    // The span views the vector itself, so adding or erasing a command invalidates it; take a new
    // one after a change.
    return table();
}

void addCommand(const Command& command) {
    if (findCommand(command.name) == nullptr) {
        table().push_back(&command);
    }
}

AddedCommand::AddedCommand(const Command& command)
    : command_(command), added_(findCommand(command.name) == nullptr) {
    addCommand(command);
}

AddedCommand::~AddedCommand() {
    // If the name was taken already, the entry belongs to someone else and has to survive this
    // object.
    if (added_) {
        std::erase(table(), &command_);
    }
}

const Command* findCommand(const QString& name) {
    for (const Command* command : commands()) {
        if (command->name == name) {
            return command;
        }
    }
    return nullptr;
}

}  // namespace nuvrel::cli
