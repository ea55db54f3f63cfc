/*
 * Resolves drive letters to host folders. hostFolder tries the letters that were set, then the
 * environment, then the default root; describe and hostFolderInUse repeat the same tests to learn
 * which source applied, so a change to the order must be made in all three.
 */
#include "platform/drive_map.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/profile_strings.h"

namespace nuvrel {

namespace {

// Folding the case lets "c" and "C" share one entry and one environment variable.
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
    // A variable that is set but empty counts as not set.
    if (const QString fromEnvironment = environmentDrive(upper); !fromEnvironment.isEmpty()) {
        return QDir::cleanPath(fromEnvironment);
    }
    // The subfolder is in lower case, which matters on case-sensitive file systems: under a root
    // /data, drive C is /data/c.
    return defaultRoot_ + QLatin1Char('/') + upper.toLower();
}

QString DriveMap::describe(QChar letter) const {
    const QChar upper = normalizedLetter(letter);
    const QString head = QStringLiteral("o drive %1 é %2").arg(upper, hostFolder(upper));
    if (drives_.contains(upper)) {
        return head + QStringLiteral(" (a chave %1= da seção [Drives] de %2)").arg(upper, iniFile_);
    }
    if (!environmentDrive(upper).isEmpty()) {
        return head + QStringLiteral(" (a variável UTILNUVREL_DRIVE_%1)").arg(upper);
    }
    return head +
           QStringLiteral(" (o padrão; a chave %1= da seção [Drives] do INI o muda)").arg(upper);
}

QString DriveMap::hostFolderInUse(QChar letter) const {
    const QString folder = hostFolder(letter);
    const QChar upper = normalizedLetter(letter);
    if (!drives_.contains(upper) && environmentDrive(upper).isEmpty() &&
        !QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
    }
    return folder;
}

void DriveMap::loadFromProfile(const QString& iniHostFile) {
    iniFile_ = iniHostFile;
    const QDir iniFolder = QFileInfo(iniHostFile).absoluteDir();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // A key that is missing or empty leaves the letter as it was, so an earlier setDrive stays
        // in force.
        const QString value = readProfileString(iniHostFile, QStringLiteral("Drives"),
                                                QString(QLatin1Char(letter)), QString());
        if (!value.isEmpty()) {
            // With the INI in /etc/app, "disks/c" becomes /etc/app/disks/c, while an absolute path
            // is kept.
            setDrive(QLatin1Char(letter), iniFolder.absoluteFilePath(value));
        }
    }
}

}  // namespace nuvrel
