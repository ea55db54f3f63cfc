#include "cli/command.h"

#include <vector>

namespace nuvrel::cli {

namespace {

std::vector<const Command*>& table() {
    static std::vector<const Command*> all = {
        &exportCommand(),  &importCommand(),  &checkCommand(),    &diffCommand(),
        &backupsCommand(), &restoreCommand(), &setLoginCommand(), &writeConnectionCommand()};
    return all;
}

}  // namespace

std::span<const Command* const> commands() {
    return table();
}

void addCommand(const Command& command) {
    if (findCommand(command.name) == nullptr) {
        table().push_back(&command);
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
