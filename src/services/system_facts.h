#pragma once

#include <QString>
#include <QVariant>

#include "platform/registry_store.h"

namespace nuvrel {

// The computer's network name (the host name); 255 blanks when the system gives none.
void GetMachineName(QString& text);

// The database server of the data source DBQELSQL as the program's connections see it: its
// odbc.ini attribute Server, else Servername (the PostgreSQL driver's name for it).
void GetOdbcServer(QString& text);

// A registry value: a text, a 32-bit number, or an empty text when the key or the value is
// missing or of another type.
QVariant ReadRegistryValue(RegistryHandle root, const QString& keyPath, const QString& valueName);

// The result of the last registry call ReadRegistryValue made.
qint32 lastRegistryStatus();

}  // namespace nuvrel
