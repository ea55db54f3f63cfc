#include <QFile>
#include <cstdio>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/terminal.h"
#include "data/encryption/secret_setting.h"
#include "data/encryption/security_settings.h"
#include "platform/platform_settings.h"
#include "platform/profile_strings.h"

namespace nuvrel::cli {

namespace {

// The INI holds the site key beside the password it encrypts: only its owner may read it. Done
// before the password is written, and on an empty new file, so that it is never readable.
bool restrictToOwner(const QString& hostFile) {
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(hostFile);
    if (!file.exists()) {
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
    }
    return file.setPermissions(ownerOnly);
}

// Stores the login of the datastore "Default" in the INI: the user as it is, the password read
// from standard input (without echo on a terminal) and kept encrypted.
int run(const CommandLine& commandLine) {
    const QString iniHostFile = platformSettings().environment.iniFile();
    const QString& user = commandLine.commandArguments.front();
    if (securitySettings().siteKey.isEmpty()) {
        std::fprintf(stderr,
                     "utilnuvrel: %s não tem a chave [Security] SiteKey para cifrar a senha\n",
                     qPrintable(iniHostFile));
        return 1;
    }
    const QString password = readPasswordFromInput();
    const QString section = QStringLiteral("Datastore");
    if (!restrictToOwner(iniHostFile) ||
        !writeProfileString(iniHostFile, section, QStringLiteral("User"), user) ||
        !writeSecretSetting(iniHostFile, section, QStringLiteral("Password"), password)) {
        std::fprintf(stderr, "utilnuvrel: não foi possível gravar %s\n", qPrintable(iniHostFile));
        return 1;
    }
    std::fprintf(stderr, "Login de %s gravado em %s\n", qPrintable(user), qPrintable(iniHostFile));
    return 0;
}

QString argumentsProblem(const CommandLine& commandLine) {
    return commandLine.commandArguments.size() == 1
               ? QString()
               : QStringLiteral("%1 recebe um nome de usuário").arg(commandLine.command->name);
}

}  // namespace

const Command& setLoginCommand() {
    static const Command command{
        .name = QStringLiteral("set-login"),
        .arguments = QStringLiteral("USER"),
        .description = QStringLiteral(
            "grava no INI o login do banco de dados; a senha é lida da entrada padrão e "
            "guardada cifrada."),
        .argumentsProblem = argumentsProblem,
        .run = run,
    };
    return command;
}

}  // namespace nuvrel::cli
