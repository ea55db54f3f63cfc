/*
 * Writes a connection configuration file from name=value settings and reports the result as an
 * exit status: 0 when written, 1 when the file cannot be written, 2 when the arguments cannot be
 * used. The names and the two required values are checked before the password is read, so a
 * mistake there ends the run without asking for it.
 */
#include "connection_command.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "data/config/connection_file.h"
#include "platform/host_path.h"
#include "set_login_command.h"

namespace nuvrel {

int runWriteConnectionCommand(const QString& filePath, const QStringList& options) {
    ConnectionFileSettings settings;
    for (const QString& option : options) {
        // Only the first equals sign separates: connection-data=A=1 gives the value A=1. With no
        // sign, left(-1) answers the whole option as the name.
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
            // Text that is not a number within the range of short becomes 0; prompt is read the
            // same way.
            settings.type = static_cast<short>(value.toShort());
        } else if (name == QLatin1String("prompt")) {
            settings.prompt = static_cast<short>(value.toShort());
        } else if (name == QLatin1String("datastore")) {
            settings.dataStore = value;
        } else if (name == QLatin1String("alias")) {
            settings.alias = value;
        } else {
            std::fprintf(stderr, "utilnuvrel: configuração desconhecida '%s'\n", qPrintable(name));
            return 2;
        }
    }
    if (filePath.isEmpty() || settings.dataSource.isEmpty()) {
        std::fprintf(stderr, "utilnuvrel: write-connection precisa de --file e data-source=NOME\n");
        return 2;
    }
    settings.password = readPasswordFromInput();
    const QString target = toHostPath(filePath);
    if (!writeConnectionFile(target, settings)) {
        std::fprintf(stderr, "utilnuvrel: não foi possível gravar %s\n", qPrintable(target));
        return 1;
    }
    std::fprintf(stderr, "Conexão gravada em %s\n", qPrintable(target));
    return 0;
}

}  // namespace nuvrel
