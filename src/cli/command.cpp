#include "cli/command.h"

#include <array>

namespace nuvrel::cli {

std::span<const Command* const> commands() {
    static const std::array<const Command*, 6> table = {
        &exportCommand(), &importCommand(),   &checkCommand(),
        &diffCommand(),   &setLoginCommand(), &writeConnectionCommand()};
    return table;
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
