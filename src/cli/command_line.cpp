/*
 * Turns the program's arguments into a CommandLine and writes the usage and help texts, both from
 * the same table of commands. Parsing is done in two passes: Qt's parser first accepts the options
 * of all commands together, then the options found are checked against the one command named. The
 * first problem ends the parsing and is returned as text in the result's error field; nothing is
 * printed here. The help side breaks its texts into words and wraps them to a fixed width,
 * counting one column per QString unit.
 */
#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "cli/command.h"

namespace nuvrel::cli {

namespace {

constexpr qsizetype kUsageWidth = 79;
const QString kProgram = QStringLiteral("utilnuvrel");
const QString kIniUsage = QStringLiteral("[--ini FILE]");

// "a, b e c": the commands that take the option, as a message names them.
QString commandsTaking(const QString& optionName) {
    // The last name is taken off the list before the rest is joined. One name therefore leaves an
    // empty list and is returned bare; export, import and diff give "export, import e diff". An
    // empty list has to return earlier, since takeLast needs an element.
    QStringList names;
    for (const Command* command : commands()) {
        if (command->takes(optionName)) {
            names.append(command->name);
        }
    }
    if (names.isEmpty()) {
        return {};
    }
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
}

// Every option of the table once, for the parser: a name two commands share is one option.
QList<QCommandLineOption> parserOptions() {
    QList<QCommandLineOption> options = {
        QCommandLineOption(QStringLiteral("ini"), {}, QStringLiteral("FILE")),
        QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}),
        QCommandLineOption(QStringLiteral("version")),
    };
    // Qt's parser refuses a second option of the same name, so names are remembered as they are
    // added. For a shared option the first command's value name is the one registered.
    QStringList known = {QStringLiteral("ini"), QStringLiteral("h"), QStringLiteral("help"),
                         QStringLiteral("version")};
    for (const Command* command : commands()) {
        for (const CommandOption& option : command->options) {
            if (!known.contains(option.name)) {
                known.append(option.name);
                // For Qt an empty value name makes a flag, and any other makes the option demand a
                // value, so CommandOption::value decides how the arguments are parsed as well as
                // what the help shows.
                options.append(option.value.isEmpty()
                                   ? QCommandLineOption(option.name)
                                   : QCommandLineOption(option.name, {}, option.value));
            }
        }
    }
    return options;
}

// Why the parser stopped, in the program's language.
QString parseFailure(const QCommandLineParser& parser, const QStringList& arguments) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString& name = unknown.front();
        // Qt reports the names without their dashes; a name of one letter gets "-" back and a
        // longer one "--".
        return QStringLiteral("opção desconhecida '%1%2'")
            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
    }
    // The other failure is an option that needs a value and ends the line.
    return QStringLiteral("falta o valor de %1").arg(arguments.last());
}

// The words in lines of at most kUsageWidth columns, the first starting at column startColumn,
// the others after the indent; a word longer than a line has one of its own.
QString wrapped(const QStringList& words, qsizetype startColumn, const QString& indent) {
    QString result;
    qsizetype column = startColumn;
    bool lineStart = true;
    for (const QString& word : words) {
        // The extra 1 is the space before the word. From column 70 a word of 8 ends at 79 and
        // stays, while one of 9 moves to the next line. At the start of a line the test is
        // skipped, so an overlong word cannot cause endless or empty lines.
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

QString wrappedText(const QString& text, qsizetype startColumn, const QString& indent) {
    // Skipping empty parts makes a run of spaces count as one, so the wrapped text never has a
    // double space inside.
    return wrapped(text.split(QLatin1Char(' '), Qt::SkipEmptyParts), startColumn, indent);
}

// "  --file PATH   what it is", the help wrapped under itself.
QString optionLines(const QList<CommandOption>& options, const QString& indent) {
    // The widest usage sets one help column for the whole list. With "--file PATH" (11) and
    // "--format text|tsv" (17), both are padded to 19, and after an indent of 6 both helps start
    // at column 25.
    qsizetype width = 0;
    for (const CommandOption& option : options) {
        width = std::max(width, option.usage().size());
    }
    QString text;
    for (const CommandOption& option : options) {
        const QString head = indent + option.usage().leftJustified(width + 2);
        // The continuation indent is as long as the head, which puts the wrapped lines of the help
        // under its first word.
        text += head +
                wrappedText(option.help, head.size(), QString(head.size(), QLatin1Char(' '))) +
                QLatin1Char('\n');
    }
    return text;
}

}  // namespace

QStringList usageWordsOf(const QString& text) {
    QStringList words;
    QString word;
    // Counts the open brackets; a space splits words only at depth 0, so "USER [--file PATH]"
    // gives two words. The brackets of the text must balance for this to work.
    int depth = 0;
    for (const QChar character : text) {
        if (character == QLatin1Char(' ') && depth == 0) {
            if (!word.isEmpty()) {
                words.append(word);
            }
            word.clear();
            continue;
        }
        depth += character == QLatin1Char('[') ? 1 : character == QLatin1Char(']') ? -1 : 0;
        word += character;
    }
    // The last word has no space after it to end it, so it is added here.
    if (!word.isEmpty()) {
        words.append(word);
    }
    return words;
}

// The list must start with the program's name, as Qt's parse skips the first entry. A caller has
// to look at the error before using the command, because the command's own check can leave both
// set.
CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(parserOptions());
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("Comando."));

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.error = parseFailure(parser, arguments);
        return result;
    }
    // An option that was not given reads as an empty text or false. These fields are filled before
    // the checks below, so a request for help or the version stays set even beside a later error.
    result.iniFile = parser.value(QStringLiteral("ini"));
    result.showHelp = parser.isSet(QStringLiteral("help"));
    result.showVersion = parser.isSet(QStringLiteral("version"));
    result.filePath = parser.value(QStringLiteral("file"));
    result.target = parser.value(QStringLiteral("to"));
    result.format = parser.value(QStringLiteral("format"));
    result.dryRun = parser.isSet(QStringLiteral("dry-run"));
    const QStringList positional = parser.positionalArguments();
    // Both "h" and "help" are listed because optionNames gives each option as it was typed.
    const QStringList general = {QStringLiteral("ini"), QStringLiteral("help"), QStringLiteral("h"),
                                 QStringLiteral("version")};
    // Without a command only the general options make sense: "--file x" alone is refused with the
    // commands that take it, while no options at all leave the command null and the error empty.
    if (positional.isEmpty()) {
        for (const QString& name : parser.optionNames()) {
            if (!general.contains(name)) {
                result.error =
                    QStringLiteral("--%1 vale só para %2").arg(name, commandsTaking(name));
                return result;
            }
        }
        return result;
    }
    const Command* command = findCommand(positional.front());
    if (command == nullptr) {
        result.error = QStringLiteral("comando desconhecido '%1'").arg(positional.front());
        return result;
    }
    for (const QString& name : parser.optionNames()) {
        if (general.contains(name)) {
            continue;
        }
        // The parser knows the options of all commands, so an option it accepted may still belong
        // to another command than this one.
        const CommandOption* option = command->option(name);
        if (option == nullptr) {
            result.error = QStringLiteral("--%1 vale só para %2").arg(name, commandsTaking(name));
            return result;
        }
        // An empty list of accepted values lets any value through. For a repeated option, value()
        // gives the last one typed, and that is the one compared.
        if (!option->accepted.isEmpty() && !option->accepted.contains(parser.value(name))) {
            result.error = QStringLiteral("--%1 de %2 é %3")
                               .arg(name, command->name, option->accepted.join(QLatin1Char('|')));
            return result;
        }
    }
    // Set before the command's own check, which receives this result and may read the command and
    // its arguments from it.
    result.command = command;
    result.commandArguments = positional.mid(1);
    // Called without a null test, so a command reachable by name must provide this function.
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

QStringList commandUsageWords(const Command& command) {
    return QStringList{kProgram, kIniUsage, command.name} + command.usageWords();
}

QString synopsisText() {
    const QString first = QStringLiteral("Uso: ");
    const QString indent(first.size(), QLatin1Char(' '));
    // The lines that continue a usage start under the first word after the program's name: 5
    // columns for "Uso: " and 11 for the name and its space, 16 in all.
    const QString continuation = indent + QString(kProgram.size() + 1, QLatin1Char(' '));
    QString text = first + kProgram + QLatin1Char(' ') + kIniUsage + QLatin1Char('\n');
    for (const Command* command : commands()) {
        QStringList words;
        for (const QString& word : commandUsageWords(*command)) {
            // Each entry is split again because the operands may hold several words; "[--ini
            // FILE]" and the options in brackets come through whole.
            words += usageWordsOf(word);
        }
        text += indent + wrapped(words, indent.size(), continuation) + QLatin1Char('\n');
    }
    return text + indent + kProgram + QStringLiteral(" --help | --version\n");
}

QString usageText() {
    QString text = synopsisText();
    text += QStringLiteral("\nSem comando, abre o programa com janelas.\n\nComandos:\n");
    const QString descriptionIndent(4, QLatin1Char(' '));
    for (const Command* command : commands()) {
        text += QStringLiteral("  ") + command->name + QLatin1Char('\n') + descriptionIndent +
                wrappedText(command->description, descriptionIndent.size(), descriptionIndent) +
                QLatin1Char('\n') + optionLines(command->options, QString(6, QLatin1Char(' ')));
    }
    text += QStringLiteral("\nOpções gerais:\n") +
            optionLines(generalCommandOptions(), QStringLiteral("  "));
    return text;
}

QList<CommandOption> generalCommandOptions() {
    // These entries feed the help only. A new general option must also be added to parserOptions,
    // with its name in the known list there, and to the general list in parseCommandLine.
    return {
        {QStringLiteral("ini"), QStringLiteral("FILE"),
         QStringLiteral("lê as configurações de FILE em vez do primeiro INI encontrado")},
        {QStringLiteral("help"), {}, QStringLiteral("mostra esta ajuda (também -h)")},
        {QStringLiteral("version"), {}, QStringLiteral("mostra a versão")},
    };
}

}  // namespace nuvrel::cli
