/*
 * Finds, deletes, reads and writes files named by program paths, which toHostPath translates for
 * the host. Lookups go through matchingFiles, which splits a pattern into a folder and a name and
 * compares the name with the entries of that one folder. Text passes through the ANSI conversions
 * on its way in and out. Failures are reported by an empty string, 0 or false.
 */
#include "runtime/file_functions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/ansi_text.h"
#include "platform/host_path.h"
#include "runtime/temp_names.h"

namespace nuvrel {

namespace {

struct FilePattern {
    QString folder;  // host folder
    QString name;    // may hold wildcards
};

FilePattern splitPattern(const QString& pattern) {
    const qsizetype separator =
        std::max(pattern.lastIndexOf(QLatin1Char('\\')), pattern.lastIndexOf(QLatin1Char('/')));
    // In "C:a.txt" the colon ends the folder part, since there is no separator to do so.
    const qsizetype driveColon = pattern.size() >= 2 && pattern.at(1) == QLatin1Char(':') ? 1 : -1;
    const qsizetype nameStart = std::max(separator, driveColon) + 1;
    const QString folderText = pattern.left(nameStart);
    // A bare name is looked up in the current folder.
    return {folderText.isEmpty() ? QDir::currentPath() : toHostPath(folderText),
            pattern.mid(nameStart)};
}

// Host paths of the ordinary files that match, sorted by name.
QStringList matchingFiles(const QString& pattern) {
    if (pattern.trimmed().isEmpty()) {
        return {};
    }
    const FilePattern parts = splitPattern(pattern);
    if (parts.name.isEmpty()) {
        return {};
    }
    const QRegularExpression expression = wildcardExpression(parts.name);
    const QDir folder(parts.folder);
    QStringList found;
    // Sorting without regard to case settles which match GxFileFind returns when there are
    // several.
    for (const QString& entry : folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (expression.match(entry).hasMatch()) {
            found.append(folder.filePath(entry));
        }
    }
    return found;
}

}  // namespace

QRegularExpression wildcardExpression(QString name) {
    // "*.*" is every file, with or without an extension.
    if (name == QLatin1String("*.*")) {
        // Taken literally, the pattern would demand a dot and miss names without an extension.
        name = QStringLiteral("*");
    }
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(name),
                              QRegularExpression::CaseInsensitiveOption);
}

QString GxFileFind(const QString& pattern) {
    const QStringList found = matchingFiles(pattern);
    // Returns the bare name without its folder, in the spelling found on disk.
    return found.isEmpty() ? QString() : QFileInfo(found.front()).fileName();
}

int GxFileExists(const QString& pattern) {
    return GxFileFind(pattern).isEmpty() ? 0 : 1;
}

short GxFileFound(const QString& pattern) {
    return static_cast<short>(GxFileExists(pattern));
}

bool GxFileDelete(const QString& pattern) {
    const QStringList found = matchingFiles(pattern);
    // Starts as false when nothing matches, so deleting no file counts as failure.
    bool allDeleted = !found.isEmpty();
    for (const QString& file : found) {
        // The removal stands left of the "&&" so that it still runs for the remaining files after
        // one has failed.
        allDeleted = QFile::remove(file) && allDeleted;
    }
    return allDeleted;
}

QString GxFileRead(const QString& fileName) {
    if (GxFileExists(fileName) != 1) {
        return {};
    }
    QFile file(toHostPath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return fromAnsi(file.readAll());
}

QString GxFileToText(const QString& fileName) {
    return fileName.trimmed().isEmpty() ? QString() : GxFileRead(fileName);
}

QString GxTextToTempFile(const QString& text, const QString& folder) {
    if (text.isEmpty()) {
        return {};
    }
    const QString name = folder.trimmed().isEmpty() ? GxTempFileName() : GxTempFileName(folder);
    QFile file(toHostPath(name));
    // NewOnly makes the open fail if the name already exists, so an existing file is not
    // overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return {};
    }
    const QByteArray bytes = toAnsi(text);
    // A short write removes the partial file, so the caller never gets the name of a file known to
    // be cut off.
    if (file.write(bytes) != bytes.size()) {
        file.remove();
        return {};
    }
    // The caller gets the program's path, not the host path, so it can be passed to GxFileRead.
    return name;
}

}  // namespace nuvrel
