#include <QDir>
#include <QFile>
#include <QFileInfo>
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

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The INI holds the site key beside the password it encrypts: only its owner may read it. Done
// before the password is written, and on an empty new file, so that it is never readable.
bool restrictToOwner(const QString& hostFile) {
    QFile file(hostFile);
    if (!file.exists()) {
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
    }
    return file.setPermissions(kOwnerOnly);
}

// The caller's own INI as a copy of the one read (the installed settings of every user), owner-only
// from its first byte.
bool copyAsOwnIni(const QString& readIni, const QString& ownIni) {
    QFile settings(readIni);
    QFile copy(ownIni);
    if (!settings.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(ownIni).absolutePath()) ||
        !copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
        return false;
    }
    const QByteArray contents = settings.readAll();
    return copy.write(contents) == contents.size() && copy.flush();
}

// Stores the login of the datastore "Default" in the caller's own INI: the user as it is, the
// password read from standard input (without echo on a terminal) and kept encrypted.
CommandResult run(const CommandLine& commandLine) {
    const ProgramEnvironment& environment = platformSettings().environment;
    const QString readIni = environment.iniFile();
    const QString ownIni = environment.ownIniFile();
    const QString& user = commandLine.commandArguments.front();
    if (securitySettings().siteKey.isEmpty()) {
        return CommandFailure{
            QStringLiteral("utilnuvrel: %1 não tem a chave [Security] SiteKey para cifrar a senha")
                .arg(readIni)};
    }
    const QString password = readPasswordFromInput();
    const QString section = QStringLiteral("Datastore");
    // The INI every user reads stays as it is: the login goes to the caller's own copy of it.
    const bool copying = ownIni != readIni && QFileInfo::exists(readIni);
    const bool ready = copying ? copyAsOwnIni(readIni, ownIni) : restrictToOwner(ownIni);
    if (!ready || !writeProfileString(ownIni, section, QStringLiteral("User"), user) ||
        !writeSecretSetting(ownIni, section, QStringLiteral("Password"), password)) {
        return CommandFailure{QStringLiteral("utilnuvrel: não foi possível gravar %1").arg(ownIni)};
    }
    const QString copied = copying ? QStringLiteral(" (cópia de %1)").arg(readIni) : QString();
    std::fprintf(stderr, "Login de %s gravado em %s%s\n", qPrintable(user), qPrintable(ownIni),
                 qPrintable(copied));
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
        .description = QStringLiteral(
            "grava o login do banco de dados no INI em uso ou, quando este é o instalado para "
            "todos os usuários, numa cópia dele no INI do usuário; a senha é lida da entrada "
            "padrão e guardada cifrada."),
        .operands = QStringLiteral("USER"),
        .argumentsProblem = argumentsProblem,
        .run = run,
    };
    return command;
}

}  // namespace nuvrel::cli
