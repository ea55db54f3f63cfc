/*
 * Maps path texts with drive letters, backslashes or loose case onto the host's file system. A
 * text is split into a host root and a remainder, the two are joined with forward slashes, and the
 * result is respelled as it stands on disk. On Windows the conversion returns the text unchanged.
 */
#include "platform/host_path.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/drive_map.h"
#include "platform/platform_settings.h"

namespace nuvrel {

namespace {

bool startsWithDriveLetter(const QString& path) {
    // isLetter() also accepts letters such as "é"; the bound of 128 leaves only A to Z in either
    // case.
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter() &&
           path.at(0).unicode() < 128;
}

bool isSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// Root folder on the host and the remainder of the text that hangs below it.
std::pair<QString, QString> splitRoot(const QString& path, const DriveMap& drives) {
    if (startsWithDriveLetter(path)) {
        // "C:\QELV\OK.BMP" gives the folder of C and "\QELV\OK.BMP"; the caller strips the leading
        // separator. "C:a.txt" hangs from the same folder.
        return {drives.hostFolderInUse(path.at(0)), path.mid(2)};
    }
    // Must be tested before the single backslash, or "\\server\share" would land on drive C
    // instead of becoming "/server/share".
    if (path.startsWith(QLatin1String("\\\\"))) {
        return {QStringLiteral("/"), path.mid(2)};
    }
    if (path.startsWith(QLatin1Char('\\'))) {
        // A rooted path without a letter is on the current drive, which is C.
        return {drives.hostFolderInUse(QLatin1Char('C')), path.mid(1)};
    }
    if (path.startsWith(QLatin1Char('/'))) {
        return {QStringLiteral("/"), path.mid(1)};
    }
    return {QDir::currentPath(), path};
}

QString findEntryIgnoringCase(const QString& folder, const QString& name) {
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        // When two entries differ only in case, the first one listed wins.
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return entry;
        }
    }
    return {};
}

QString joined(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

}  // namespace

QString matchExistingCase(const QString& hostPath) {
    const QString cleaned = QDir::cleanPath(hostPath);
    // A path that exists as written is kept, even beside entries that differ only in case, and no
    // folder is listed.
    if (cleaned.isEmpty() || QFileInfo::exists(cleaned)) {
        return cleaned;
    }
    const bool absolute = cleaned.startsWith(QLatin1Char('/'));
    const QStringList components = cleaned.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    bool matching = true;
    // Kept apart from current, which starts at "." for lookups, so a relative path comes back
    // without a leading "./".
    QString result = absolute ? QStringLiteral("/") : QString();
    for (const QString& component : components) {
        QString name = component;
        if (matching) {
            if (!QFileInfo::exists(joined(current, component))) {
                const QString onDisk = findEntryIgnoringCase(current, component);
                if (onDisk.isEmpty()) {
                    // Nothing can exist below a missing component, so the rest keeps its given
                    // spelling. With only /data/txt on disk, "/data/TXT/New/A.txt" becomes
                    // "/data/txt/New/A.txt".
                    matching = false;
                } else {
                    name = onDisk;
                }
            }
            current = joined(current, name);
        }
        result = result.isEmpty() ? name : joined(result, name);
    }
    return result;
}

QString toHostPath(const QString& path, const DriveMap& drives) {
#ifdef Q_OS_WIN
    Q_UNUSED(drives);
    return path;
#else
    if (path.isEmpty()) {
        return {};
    }
    auto [root, rest] = splitRoot(path, drives);
    while (!rest.isEmpty() && isSeparator(rest.front())) {
        rest.remove(0, 1);
    }
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString host = rest.isEmpty() ? root : joined(root, rest);
    // Noted now because cleanPath() in matchExistingCase drops a trailing separator, which is put
    // back afterwards. A bare "/" is left alone.
    const bool keepTrailingSeparator = isSeparator(path.back()) && host.size() > 1;
    host = matchExistingCase(host);
    if (keepTrailingSeparator && !host.endsWith(QLatin1Char('/'))) {
        host += QLatin1Char('/');
    }
    return host;
#endif
}

QString toHostPath(const QString& path) {
    return toHostPath(path, platformSettings().drives);
}

QString driveOfPath(const QString& path) {
    const QString trimmed = path.trimmed();
    if (startsWithDriveLetter(trimmed)) {
        return platformSettings().drives.describe(trimmed.at(0));
    }
    if (trimmed.startsWith(QLatin1Char('\\')) && !trimmed.startsWith(QLatin1String("\\\\"))) {
        return platformSettings().drives.describe(QLatin1Char('C'));
    }
    return {};
}

}  // namespace nuvrel
