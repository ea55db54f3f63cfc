/*
 * Answers the machine's name and values from the registry. Registry reads go through
 * ReadRegistryValue, which opens the key, reads and closes it. Each of these steps overwrites one
 * shared status, so lastRegistryStatus tells only about the latest step.
 */
#include "services/system_facts.h"

#include <QSysInfo>

#include "platform/ansi_text.h"

namespace nuvrel {

namespace {

constexpr int kNameBufferLength = 255;
constexpr quint32 kAllAccess = 0x3F;
const QString kServerDataSource = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\DBQELSQL");

qint32& lastStatus() {
    static qint32 status = registry_results::kSuccess;
    return status;
}

QVariant queryValue(RegistryHandle key, const QByteArray& name) {
    quint32 type = 0;
    QVariant value;
    lastStatus() = registryReadValue(key, name, type, value);
    // Replaces an invalid value by an empty text, so callers can convert the result without
    // testing it.
    return value.isValid() ? value : QVariant(QString());
}

}  // namespace

void GetMachineName(QString& text) {
    // The host name stands for the computer's network name.
    const QString name = QSysInfo::machineHostName();
    // Without a host name the text becomes 255 blanks, not an empty text.
    text = name.isEmpty() ? QString(kNameBufferLength, QLatin1Char(' ')) : name;
}

void GetOdbcServer(QString& text) {
    text = ReadRegistryValue(registry_roots::kLocalMachine, kServerDataSource,
                             QStringLiteral("Server"))
               .toString();
    // The second value name is tried when the first is missing or empty.
    if (text.isEmpty()) {
        text = ReadRegistryValue(registry_roots::kLocalMachine, kServerDataSource,
                                 QStringLiteral("Servername"))
                   .toString();
    }
}

QVariant ReadRegistryValue(RegistryHandle root, const QString& keyPath, const QString& valueName) {
    RegistryHandle key = 0;
    lastStatus() = registryOpenKey(root, toAnsi(keyPath), kAllAccess, key);
    QVariant value = QString();
    // Only a key that was opened is read and closed; otherwise the answer stays an empty text.
    if (lastStatus() == registry_results::kSuccess) {
        value = queryValue(key, toAnsi(valueName));
        lastStatus() = registryCloseKey(key);
    }
    return value;
}

qint32 lastRegistryStatus() {
    return lastStatus();
}

}  // namespace nuvrel
