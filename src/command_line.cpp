/*
 * Turns the program's arguments into a CommandLine and holds the help text. parseCommandLine works
 * in two steps: QCommandLineParser separates options from positional words, then the first
 * positional word is taken as the command and checked together with its arguments. Problems are
 * returned as text in error, not printed, so the caller must look at error before it uses the
 * other fields. iniFileProblem is a separate check that parsing does not make.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

namespace nuvrel {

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
    // The parser accepts all four options whatever the command is, so rules that tie --file to a
    // command have to be applied below.
    parser.addOptions({iniOption, helpOption, versionOption, fileOption});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("Comando."));

    CommandLine result;
    // parse, unlike process, returns on an error instead of ending the program, and it skips the
    // first argument as the program name.
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    result.iniFile = parser.value(iniOption);
    result.showHelp = parser.isSet(helpOption);
    result.showVersion = parser.isSet(versionOption);
    result.filePath = parser.value(fileOption);
    const QStringList positional = parser.positionalArguments();
    // value(0) answers an empty string when there is no command, so --file without a command
    // passes this test and stays in filePath.
    if (!result.filePath.isEmpty() && positional.value(0) == QLatin1String("set-login")) {
        result.error =
            QStringLiteral("--file vale só para export, import, check e write-connection");
        return result;
    }
    // For import --file a.txt the command is import and commandArguments is empty; for set-login
    // USER commandArguments holds USER alone.
    if (!positional.isEmpty()) {
        result.command = positional.front();
        result.commandArguments = positional.mid(1);
        const bool transfer = result.command == QLatin1String("export") ||
                              result.command == QLatin1String("import") ||
                              result.command == QLatin1String("check");
        if (result.command == QLatin1String("write-connection")) {
            // Only the presence of --file is checked; the name=value words stay in
            // commandArguments as they were typed.
            if (result.filePath.isEmpty()) {
                result.error = QStringLiteral("write-connection precisa de --file PATH");
            }
        } else if (result.command == QLatin1String("set-login")) {
            if (result.commandArguments.size() != 1) {
                result.error = QStringLiteral("set-login recebe um nome de usuário");
            }
        } else if (transfer) {
            if (!result.commandArguments.isEmpty()) {
                result.error =
                    QStringLiteral("%1 não recebe argumentos além de --file").arg(result.command);
            }
        } else {
            // command keeps the unknown word, so error is the only sign that it cannot be run.
            result.error = QStringLiteral("comando desconhecido '%1'").arg(result.command);
        }
    }
    return result;
}

QString iniFileProblem(const QString& iniFile) {
    // An empty path means that no INI was named, which is no problem.
    if (iniFile.isEmpty()) {
        return {};
    }
    if (!QFileInfo::exists(iniFile)) {
        return QStringLiteral("o arquivo INI %1 não existe").arg(iniFile);
    }
    QFile file(iniFile);
    // isFile refuses a directory, which the test for existence lets through. Opening the file is
    // the test of read permission, and QFile closes it when the function returns.
    if (!QFileInfo(iniFile).isFile() || !file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("o arquivo INI %1 não pode ser lido").arg(iniFile);
    }
    return {};
}

// Written by hand, apart from the options declared in parseCommandLine: a new command or option
// has to be added in both places, or the help will not show it.
QString usageText() {
    return QStringLiteral(
        "Uso: utilnuvrel [--ini FILE]\n"
        "     utilnuvrel [--ini FILE] export [--file PATH]\n"
        "     utilnuvrel [--ini FILE] import [--file PATH]\n"
        "     utilnuvrel [--ini FILE] check  [--file PATH]\n"
        "     utilnuvrel [--ini FILE] set-login USER\n"
        "     utilnuvrel write-connection --file PATH data-source=NAME [user=USER]\n"
        "                [connection-data=TEXT] [type=N] [server=NAME] [prompt=N]\n"
        "                [datastore=NAME] [alias=NAME]\n"
        "     utilnuvrel --help | --version\n"
        "\n"
        "Sem comando, abre o programa com janelas.\n"
        "export grava as tabelas DSER, GOBJ e FMSG no arquivo de transferência\n"
        "(c:\\txt\\UTILNUVREL.TXT, ou PATH); import substitui as linhas delas pelas do arquivo;\n"
        "check lê o arquivo como o import leria, sem tocar no banco de dados, e lista o que\n"
        "ele não gravaria ou gravaria de outro modo.\n"
        "set-login grava no INI o login do banco de dados; a senha é lida da entrada padrão\n"
        "e guardada cifrada.\n"
        "write-connection grava um arquivo de configuração da conexão (o programa o procura em\n"
        "c:\\kestravo\\kestrdb.cfg) com uma chave nova e a senha, lida da entrada padrão, "
        "cifrada.\n"
        "\n"
        "Opções:\n"
        "  --ini FILE   lê as configurações de FILE em vez do utilnuvrel.ini ao lado do programa\n"
        "  --file PATH  o arquivo de transferência desta execução (um caminho desta máquina)\n"
        "  -h, --help   mostra esta ajuda\n"
        "  --version    mostra a versão\n");
}

}  // namespace nuvrel
