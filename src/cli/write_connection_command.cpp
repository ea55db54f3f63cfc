/*
 * Defines the write-connection command, which turns name=value arguments into a
 * ConnectionFileSettings and writes it to the file named by --file. argumentsProblem checks only
 * that --file is there; run parses the settings, checks data-source, reads the password and writes
 * the file. The order matters: the password is asked for only once the names and the required
 * values have passed.
 */
#include <cstdio>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/terminal.h"
#include "data/config/connection_file.h"
#include "platform/host_path.h"

namespace nuvrel::cli {

namespace {

// Writes a connection configuration file from the command's settings, the password read from
// standard input.
CommandResult run(const CommandLine& commandLine) {
    const QString& filePath = commandLine.filePath;
    const QStringList& options = commandLine.commandArguments;
    ConnectionFileSettings settings;
    // A name given twice keeps its last value.
    for (const QString& option : options) {
        // Split at the first equals sign, so a value may hold more of them: user=a=b gives the
        // name user and the value a=b. Without one, indexOf answers -1, left(-1) returns the whole
        // text as the name, and the value is empty.
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        const QString name = option.left(equals);
        const QString value = equals < 0 ? QString() : option.mid(equals + 1);
        if (name == QLatin1String("data-source")) {
            settings.dataSource = value;
        } else if (name == QLatin1String("user")) {
            settings.user = value;
        } else if (name == QLatin1String("connection-data")) {
            settings.connectionData = value;
        } else if (name == QLatin1String("server")) {
            settings.server = value;
        } else if (name == QLatin1String("type")) {
            // toShort answers 0 for text that is not a number or does not fit a short, so type=abc
            // and type=70000 both store 0.
            settings.type = static_cast<short>(value.toShort());
        } else if (name == QLatin1String("prompt")) {
            settings.prompt = static_cast<short>(value.toShort());
        } else if (name == QLatin1String("datastore")) {
            settings.dataStore = value;
        } else if (name == QLatin1String("alias")) {
            settings.alias = value;
        } else {
            // password=TEXT ends here too, since the password has no name in this list; status 2
            // marks an argument error.
            return CommandFailure{
                QStringLiteral("utilnuvrel: configuração desconhecida '%1'").arg(name), 2};
        }
    }
    // data-source is the one setting that must be given, and data-source= with nothing after it is
    // refused like a missing one.
    if (filePath.isEmpty() || settings.dataSource.isEmpty()) {
        return CommandFailure{
            QStringLiteral("utilnuvrel: write-connection precisa de --file e data-source=NOME"), 2};
    }
    settings.password = readPasswordFromInput();
    // The messages below name this converted path, the one handed to the writer, not the path as
    // typed.
    const QString target = toHostPath(filePath);
    if (!writeConnectionFile(target, settings)) {
        return CommandFailure{QStringLiteral("utilnuvrel: não foi possível gravar %1").arg(target)};
    }
    std::fprintf(stderr, "Conexão gravada em %s\n", qPrintable(target));
    return 0;
}

QString argumentsProblem(const CommandLine& commandLine) {
    return commandLine.filePath.isEmpty()
               ? QStringLiteral("%1 precisa de --file PATH").arg(commandLine.command->name)
               : QString();
}

}  // namespace

const Command& writeConnectionCommand() {
    static const Command command{
        .name = QStringLiteral("write-connection"),
        .description = QStringLiteral(
            "grava um arquivo de configuração da conexão (o programa o procura em "
            "c:\\kestravo\\kestrdb.cfg) com uma chave nova e a senha, lida da entrada padrão, "
            "cifrada."),
        .options = {{QStringLiteral("file"),
                     QStringLiteral("PATH"),
                     QStringLiteral("o arquivo a gravar, um caminho desta máquina ou do programa"),
                     {},
                     true}},
        .operands = QStringLiteral(
            "data-source=NAME [user=USER] [connection-data=TEXT] [type=N] [server=NAME] "
            "[prompt=N] [datastore=NAME] [alias=NAME]"),
        .argumentsProblem = argumentsProblem,
        .run = run,
    };
    return command;
}

}  // namespace nuvrel::cli
