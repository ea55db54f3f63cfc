#include "command_line.h"

#include <QCommandLineParser>

namespace nuvrel {

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption iniOption(
        QStringLiteral("ini"), QStringLiteral("Read settings from FILE."), QStringLiteral("FILE"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help."));
    const QCommandLineOption versionOption(QStringLiteral("version"),
                                           QStringLiteral("Show the version."));
    parser.addOptions({iniOption, helpOption, versionOption});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("Sub-command."));

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    result.iniFile = parser.value(iniOption);
    result.showHelp = parser.isSet(helpOption);
    result.showVersion = parser.isSet(versionOption);
    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        result.command = positional.front();
        result.commandArguments = positional.mid(1);
        if (result.command == QLatin1String("set-login")) {
            if (result.commandArguments.size() != 1) {
                result.error = QStringLiteral("set-login takes one user name");
            }
        } else {
            result.error = QStringLiteral("unknown command '%1'").arg(result.command);
        }
    }
    return result;
}

QString usageText() {
    return QStringLiteral(
        "Usage: utilnuvrel [--ini FILE]\n"
        "       utilnuvrel [--ini FILE] set-login USER\n"
        "       utilnuvrel --help | --version\n"
        "\n"
        "Without a command, starts the desktop program.\n"
        "set-login stores the database login in the INI; the password is read from standard\n"
        "input and kept encrypted.\n"
        "\n"
        "Options:\n"
        "  --ini FILE   read settings from FILE instead of utilnuvrel.ini beside the program\n"
        "  -h, --help   show this help\n"
        "  --version    show the version\n");
}

}  // namespace nuvrel
