/*
 * Turns a folder key from an INI file, or a bare picture name, into a full path text. GxIniPath
 * picks the INI by the base folder and passes that base as the default, so a missing setting falls
 * back to it. GxImageFile answers a name only after checking that the file is there.
 */
#include "runtime/folder_settings.h"

#include <QDir>

#include "platform/host_path.h"
#include "platform/platform_settings.h"
#include "platform/profile_strings.h"
#include "runtime/file_functions.h"
#include "runtime/program_settings.h"

namespace nuvrel {

namespace {

constexpr int kProfileBufferSize = 2048;

QString withBackslash(QString folder) {
    if (!folder.endsWith(QLatin1Char('\\'))) {
        folder += QLatin1Char('\\');
    }
    return folder;
}

// The INI of the folder; for its own folder the program's INI, which --ini or, for an
// installed copy, a configuration folder may supply.
QString iniFileOf(const QString& folderText) {
    const ProgramEnvironment& environment = platformSettings().environment;
    const QString folder = toHostPath(folderText);
    // Both sides are cleaned, so a trailing separator does not make the same folder look
    // different.
    if (QDir::cleanPath(folder) == QDir::cleanPath(environment.programFolder())) {
        return environment.iniFile();
    }
    return toHostPath(folderText + environment.executableName().trimmed() + QStringLiteral(".INI"));
}

}  // namespace

QString GxIniPath(const QString& base, const QString& key) {
    const QString folder = withBackslash(base);
    const QString value = readProfileString(iniFileOf(folder), QStringLiteral("GXFiles"), key,
                                            folder, kProfileBufferSize);
    // Without a zero character indexOf gives -1, and left(-1) keeps the whole text.
    return withBackslash(value.left(value.indexOf(QChar(0))));
}

QString GxImageFile(const QString& name) {
    if (name.trimmed().isEmpty()) {
        return {};
    }
    // "C:\a.bmp" is used as it is; "a.bmp" gets graphPath in front with no separator added.
    const bool qualified =
        name.contains(QLatin1String(":\\")) || name.contains(QLatin1String("\\\\"));
    const QString fullName =
        qualified ? name.trimmed() : programSettings().graphPath + name.trimmed();
    return GxFileExists(fullName) == 1 ? fullName : QString();
}

}  // namespace nuvrel
