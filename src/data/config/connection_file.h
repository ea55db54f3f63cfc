#pragma once

#include <QString>

namespace nuvrel {

struct ConnectionFileSettings {
    QString dataStore = QStringLiteral("Default");
    QString dataSource;
    QString user;
    QString password;
    QString connectionData;
    QString server;  // type 2: the server (written as ODBCDriver)
    short type = 1;
    short prompt = 0;
    QString alias;
};

// Writes a connection configuration file the opening reads: a fresh key, the password
// encrypted with it. Answers false when the file could not be written.
bool writeConnectionFile(const QString& hostPath, const ConnectionFileSettings& settings);

}  // namespace nuvrel
