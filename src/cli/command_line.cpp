#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include "cli/command.h"

namespace nuvrel::cli {

namespace {

constexpr qsizetype kUsageWidth = 79;
const QString kProgram = QStringLiteral("utilnuvrel");

// "a, b e c": the commands with the flag, as a message names them.
QString commandsWith(bool Command::*flag) {
    QStringList names;
    for (const Command* command : commands()) {
        if (command->*flag) {
            names.append(command->name);
        }
    }
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
}

// The words of a text in lines of at most kUsageWidth columns, the first starting at column
// startColumn, the others after the indent.
QString wrapped(const QString& text, qsizetype startColumn, const QString& indent) {
    QString result;
    qsizetype column = startColumn;
    bool lineStart = true;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lineStart && column + 1 + word.size() > kUsageWidth) {
            result += QLatin1Char('\n') + indent;
            column = indent.size();
            lineStart = true;
        }
        if (!lineStart) {
            result += QLatin1Char(' ');
            ++column;
        }
        result += word;
        column += word.size();
        lineStart = false;
    }
    return result;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption iniOption(QStringLiteral("ini"),
                                       QStringLiteral("Lê as configurações de FILE."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Mostra esta ajuda."));
    const QCommandLineOption versionOption(QStringLiteral("version"),
                                           QStringLiteral("Mostra a versão."));
    const QCommandLineOption fileOption(
        QStringLiteral("file"), QStringLiteral("O arquivo de transferência desta execução."),
        QStringLiteral("PATH"));
    const QCommandLineOption targetOption(QStringLiteral("to"),
                                          QStringLiteral("Para onde vai a saída do comando."),
                                          QStringLiteral("TARGET"));
    const QCommandLineOption formatOption(QStringLiteral("format"),
                                          QStringLiteral("Como o comando escreve o resultado."),
                                          QStringLiteral("FORMAT"));
    const QCommandLineOption dryRunOption(
        QStringLiteral("dry-run"), QStringLiteral("Mostra o que o comando mudaria, sem mudar."));
    parser.addOptions({iniOption, helpOption, versionOption, fileOption, targetOption, formatOption,
                       dryRunOption});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("Comando."));

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    result.iniFile = parser.value(iniOption);
    result.showHelp = parser.isSet(helpOption);
    result.showVersion = parser.isSet(versionOption);
    result.filePath = parser.value(fileOption);
    result.target = parser.value(targetOption);
    result.format = parser.value(formatOption);
    result.dryRun = parser.isSet(dryRunOption);
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        return result;
    }
    const Command* command = findCommand(positional.front());
    if (command == nullptr) {
        result.error = QStringLiteral("comando desconhecido '%1'").arg(positional.front());
        return result;
    }
    if (!result.filePath.isEmpty() && !command->takesFile) {
        result.error =
            QStringLiteral("--file vale só para %1").arg(commandsWith(&Command::takesFile));
        return result;
    }
    if (parser.isSet(targetOption) && !command->targets.contains(result.target)) {
        result.error = command->targets.isEmpty()
                           ? QStringLiteral("%1 não recebe --to").arg(command->name)
                           : QStringLiteral("--to de %1 é %2")
                                 .arg(command->name, command->targets.join(QLatin1Char('|')));
        return result;
    }
    if (parser.isSet(formatOption) && !command->takesFormat) {
        result.error =
            QStringLiteral("--format vale só para %1").arg(commandsWith(&Command::takesFormat));
        return result;
    }
    if (result.dryRun && !command->takesDryRun) {
        result.error = QStringLiteral("%1 não recebe --dry-run").arg(command->name);
        return result;
    }
    result.command = command;
    result.commandArguments = positional.mid(1);
    result.error = command->argumentsProblem(result);
    return result;
}

QString iniFileProblem(const ProgramEnvironment& environment) {
    const QString iniFile = environment.iniFile();
    if (!QFileInfo::exists(iniFile)) {
        // None found: the program runs on its defaults.
        return environment.hasIniOverride()
                   ? QStringLiteral("o arquivo INI %1 não existe").arg(iniFile)
                   : QString();
    }
    // Qt opens no folder as a file.
    QFile file(iniFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("o arquivo INI %1 não pode ser lido").arg(iniFile);
    }
    return {};
}

QString usageText() {
    const QString first = QStringLiteral("Uso: ");
    const QString indent(first.size(), QLatin1Char(' '));
    const QString optionsPrefix = kProgram + QStringLiteral(" [--ini FILE]");
    QString text = first + optionsPrefix + QLatin1Char('\n');
    for (const Command* command : commands()) {
        const QString line = optionsPrefix + QLatin1Char(' ') + command->name + QLatin1Char(' ') +
                             command->arguments;
        const QString continuation = indent + QString(kProgram.size() + 1, QLatin1Char(' '));
        text += indent + wrapped(line, indent.size(), continuation) + QLatin1Char('\n');
    }
    text += indent + kProgram + QStringLiteral(" --help | --version\n\n");
    text += QStringLiteral("Sem comando, abre o programa com janelas.\n\nComandos:\n");
    const QString descriptionIndent(4, QLatin1Char(' '));
    for (const Command* command : commands()) {
        text += QStringLiteral("  ") + command->name + QLatin1Char('\n') + descriptionIndent +
                wrapped(command->description, descriptionIndent.size(), descriptionIndent) +
                QLatin1Char('\n');
    }
    text += QStringLiteral(
        "\n"
        "Opções:\n"
        "  --ini FILE   lê as configurações de FILE em vez do utilnuvrel.ini ao lado do programa\n"
        "  --file PATH  o arquivo de transferência desta execução (um caminho desta máquina);\n"
        "               para report, o arquivo PDF ou HTML\n"
        "  --to TARGET  para report: screen (a tela), printer (a impressora), pdf ou html\n"
        "  --format tsv o resultado do diff em linhas separadas por tabulação, para scripts\n"
        "  --dry-run    para restore: mostra o que a restauração mudaria, como o diff\n"
        "  -h, --help   mostra esta ajuda\n"
        "  --version    mostra a versão\n");
    return text;
}

}  // namespace nuvrel::cli
