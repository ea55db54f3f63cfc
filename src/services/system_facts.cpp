#include "services/system_facts.h"

#include <QSysInfo>
#include <QtEndian>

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
    quint32 size = 0;
    lastStatus() = registryQueryValue(key, name, &type, nullptr, &size);
    if (lastStatus() != registry_results::kSuccess) {
        return QString();
    }
    QByteArray data(static_cast<qsizetype>(size), '\0');
    lastStatus() = registryQueryValue(key, name, &type, data.data(), &size);
    if (lastStatus() != registry_results::kSuccess) {
        return QString();
    }
    if (type == registry_types::kText) {
        const qsizetype end = data.indexOf('\0');
        return fromAnsi(end < 0 ? QByteArrayView(data) : QByteArrayView(data).first(end));
    }
    if (type == registry_types::kNumber && data.size() >= 4) {
        return qFromLittleEndian<qint32>(data.constData());
    }
    return QString();
}

}  // namespace

void GetMachineName(QString& text) {
    // The host name stands for the computer's network name.
    const QString name = QSysInfo::machineHostName();
    text = name.isEmpty() ? QString(kNameBufferLength, QLatin1Char(' ')) : name;
}

void GetOdbcServer(QString& text) {
    text = ReadRegistryValue(registry_roots::kLocalMachine, kServerDataSource,
                             QStringLiteral("Server"))
               .toString();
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
