#include "platform/drive_map.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/profile_strings.h"

namespace nuvrel {

namespace {

QChar normalizedLetter(QChar letter) {
    return letter.toUpper();
}

QString environmentDrive(QChar letter) {
    const QByteArray name = QByteArrayLiteral("UTILNUVREL_DRIVE_") + QString(letter).toLatin1();
    return qEnvironmentVariable(name.constData());
}

}  // namespace

DriveMap::DriveMap()
    : defaultRoot_(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   QStringLiteral("/utilnuvrel/drives")) {}

void DriveMap::setDrive(QChar letter, const QString& hostFolder) {
    drives_.insert(normalizedLetter(letter), QDir::cleanPath(hostFolder));
}

QString DriveMap::hostFolder(QChar letter) const {
    const QChar upper = normalizedLetter(letter);
    if (const auto found = drives_.constFind(upper); found != drives_.constEnd()) {
        return *found;
    }
    if (const QString fromEnvironment = environmentDrive(upper); !fromEnvironment.isEmpty()) {
        return QDir::cleanPath(fromEnvironment);
    }
    return defaultRoot_ + QLatin1Char('/') + upper.toLower();
}

void DriveMap::loadFromProfile(const QString& iniHostFile) {
    const QDir iniFolder = QFileInfo(iniHostFile).absoluteDir();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const QString value = readProfileString(iniHostFile, QStringLiteral("Drives"),
                                                QString(QLatin1Char(letter)), QString());
        if (!value.isEmpty()) {
            setDrive(QLatin1Char(letter), iniFolder.absoluteFilePath(value));
        }
    }
}

}  // namespace nuvrel
