#include "data/odbc/driver_logs.h"

#include <odbcinst.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "platform/host_path.h"
#include "runtime/temp_names.h"

namespace nuvrel::odbc {

namespace {

// psqlODBC reads its switches from the entries named after its two builds, whatever name a data
// source gives the driver.
bool isPsqlOdbcEntry(const QByteArray& header) {
    const QByteArray name = header.mid(1, header.size() - 2).trimmed().toLower();
    return name == "postgresql unicode" || name == "postgresql ansi";
}

bool isLogSwitch(const QByteArray& line) {
    const qsizetype equals = line.indexOf('=');
    const QByteArray key = line.left(equals).trimmed().toLower();
    return equals > 0 && (key == "commlog" || key == "debug");
}

// The entries with psqlODBC's switches off, or nothing when psqlODBC has no entry.
QByteArray withLogsOff(const QByteArray& entries) {
    QByteArray copy;
    bool found = false;
    bool inPsqlOdbc = false;
    for (const QByteArray& line : entries.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const bool header = trimmed.startsWith('[') && trimmed.endsWith(']');
        if (header) {
            inPsqlOdbc = isPsqlOdbcEntry(trimmed);
            found = found || inPsqlOdbc;
        }
        if (!(inPsqlOdbc && isLogSwitch(trimmed))) {
            copy += line + '\n';
        }
        if (header && inPsqlOdbc) {
            copy += "CommLog=0\nDebug=0\n";
        }
    }
    return found ? copy : QByteArray();
}

// unixODBC's folder of system files: $ODBCSYSINI, or the one it was built with.
QString systemFolder() {
    QByteArray path(4096, '\0');
    WORD length = 0;
    if (!SQLInstallDriverManager(path.data(), static_cast<WORD>(path.size() - 1), &length)) {
        return {};
    }
    return QFile::decodeName(path.left(length));
}

// unixODBC reads the drivers' entries from $ODBCINSTINI in that folder: a path relative to the
// folder leads it to the copy, while the data sources are read where they always are.
std::unique_ptr<QTemporaryDir> copyWithLogsOff() {
    const QString system = systemFolder();
    QFile entries(system + QLatin1Char('/') +
                  qEnvironmentVariable("ODBCINSTINI", QStringLiteral("odbcinst.ini")));
    if (system.isEmpty() || !entries.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    const QByteArray copy = withLogsOff(entries.readAll());
    if (copy.isEmpty()) {
        return nullptr;
    }
    auto folder = std::make_unique<QTemporaryDir>(toHostPath(temporaryFolderText()) +
                                                  QStringLiteral("/utilnuvrel-odbc-XXXXXX"));
    QFile file(folder->filePath(QStringLiteral("odbcinst.ini")));
    if (!folder->isValid() || !file.open(QIODevice::WriteOnly) || file.write(copy) != copy.size() ||
        !file.flush()) {
        return nullptr;
    }
    // The system resolves ".." from the folder's real place.
    const QString from = QFileInfo(system).canonicalFilePath();
    const QString to = QFileInfo(file.fileName()).canonicalFilePath();
    if (from.isEmpty() || to.isEmpty()) {
        return nullptr;
    }
    qputenv("ODBCINSTINI", QFile::encodeName(QDir(from).relativeFilePath(to)));
    return folder;
}

}  // namespace

void keepDriverLogsOff() {
    // The copy lasts as long as the process: the driver manager reads it at each connection.
    [[maybe_unused]] static const std::unique_ptr<QTemporaryDir> copy = copyWithLogsOff();
}

}  // namespace nuvrel::odbc
