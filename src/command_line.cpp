#include "command_line.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

namespace nuvrel {

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption iniOption(
        QStringLiteral("ini"), QStringLiteral("Read settings from FILE."), QStringLiteral("FILE"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help."));
    const QCommandLineOption versionOption(QStringLiteral("version"),
                                           QStringLiteral("Show the version."));
    const QCommandLineOption fileOption(QStringLiteral("file"),
                                        QStringLiteral("The transfer file of this run."),
                                        QStringLiteral("PATH"));
    parser.addOptions({iniOption, helpOption, versionOption, fileOption});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("Sub-command."));

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    result.iniFile = parser.value(iniOption);
    result.showHelp = parser.isSet(helpOption);
    result.showVersion = parser.isSet(versionOption);
    result.filePath = parser.value(fileOption);
    const QStringList positional = parser.positionalArguments();
    if (!result.filePath.isEmpty() && positional.value(0) == QLatin1String("set-login")) {
        result.error =
            QStringLiteral("--file goes with export, import, check and write-connection");
        return result;
    }
    if (!positional.isEmpty()) {
        result.command = positional.front();
        result.commandArguments = positional.mid(1);
        const bool transfer = result.command == QLatin1String("export") ||
                              result.command == QLatin1String("import") ||
                              result.command == QLatin1String("check");
        if (result.command == QLatin1String("write-connection")) {
            if (result.filePath.isEmpty()) {
                result.error = QStringLiteral("write-connection needs --file PATH");
            }
        } else if (result.command == QLatin1String("set-login")) {
            if (result.commandArguments.size() != 1) {
                result.error = QStringLiteral("set-login takes one user name");
            }
        } else if (transfer) {
            if (!result.commandArguments.isEmpty()) {
                result.error =
                    QStringLiteral("%1 takes no arguments but --file").arg(result.command);
            }
        } else {
            result.error = QStringLiteral("unknown command '%1'").arg(result.command);
        }
    }
    return result;
}

QString iniFileProblem(const QString& iniFile) {
    if (iniFile.isEmpty()) {
        return {};
    }
    if (!QFileInfo::exists(iniFile)) {
        return QStringLiteral("o arquivo INI %1 não existe").arg(iniFile);
    }
    QFile file(iniFile);
    if (!QFileInfo(iniFile).isFile() || !file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("o arquivo INI %1 não pode ser lido").arg(iniFile);
    }
    return {};
}

QString usageText() {
    return QStringLiteral(
        "Usage: utilnuvrel [--ini FILE]\n"
        "       utilnuvrel [--ini FILE] export [--file PATH]\n"
        "       utilnuvrel [--ini FILE] import [--file PATH]\n"
        "       utilnuvrel [--ini FILE] check  [--file PATH]\n"
        "       utilnuvrel [--ini FILE] set-login USER\n"
        "       utilnuvrel write-connection --file PATH data-source=NAME [user=USER]\n"
        "                  [connection-data=TEXT] [type=N] [server=NAME] [prompt=N] "
        "[datastore=NAME]\n"
        "       utilnuvrel --help | --version\n"
        "\n"
        "Without a command, starts the desktop program.\n"
        "export writes the tables DSER, GOBJ and FMSG to the transfer file "
        "(c:\\txt\\UTILNUVREL.TXT,\n"
        "or PATH); import replaces their rows by the file's lines; check reads the file as the "
        "import\n"
        "would, without touching the database, and lists what it could not store.\n"
        "set-login stores the database login in the INI; the password is read from standard\n"
        "input and kept encrypted.\n"
        "write-connection writes a connection configuration file (c:\\kestravo\\kestrdb.cfg is "
        "where\n"
        "the program looks) with a fresh key and the password, read from standard input, "
        "encrypted.\n"
        "\n"
        "Options:\n"
        "  --ini FILE   read settings from FILE instead of utilnuvrel.ini beside the program\n"
        "  --file PATH  the transfer file of this run (a path on this machine)\n"
        "  -h, --help   show this help\n"
        "  --version    show the version\n");
}

}  // namespace nuvrel
