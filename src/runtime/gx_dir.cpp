/*
 * Lists, creates, deletes and renames a folder, holding its path in two spellings: source_ with a
 * trailing backslash for joining names, directory_ without it for the host calls. setSource fills
 * both and has to run first, because the operations work on nothing else. Create, Delete and
 * Rename report through status_, while Exists and GetFiles leave it unchanged.
 */
#include "runtime/gx_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/host_path.h"
#include "platform/runtime_error.h"
#include "runtime/file_functions.h"

namespace nuvrel {

namespace {

// Bit of the attributes argument that lets GxDirFile match folders as well as files.
constexpr int kDirectoryAttribute = 16;

// Entries of a folder that match a pattern, without hidden ones, sorted by name.
QStringList entries(const QString& folderText, const QString& pattern, QDir::Filters kinds) {
    const QDir folder(toHostPath(folderText));
    // An empty pattern matches every name, so GetDirectories can pass an empty filter straight on.
    const QRegularExpression expression =
        wildcardExpression(pattern.isEmpty() ? QStringLiteral("*") : pattern);
    QStringList found;
    // Without NoDotAndDotDot, "." and ".." would be listed as folders and could match "*".
    for (const QString& entry :
         folder.entryList(kinds | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        if (expression.match(entry).hasMatch()) {
            found.append(entry);
        }
    }
    return found;
}

}  // namespace

// "C:\data" and "C:\data\" end up the same: source_ is "C:\data\" and directory_ is "C:\data".
void GxDir::setSource(const QString& source) {
    if (source.isEmpty()) {
        throw RuntimeError(runtime_errors::kInvalidProcedureCall,
                           QStringLiteral("Invalid procedure call or argument"));
    }
    if (source.endsWith(QLatin1Char('\\'))) {
        source_ = source;
        directory_ = source.chopped(1);
    } else {
        directory_ = source;
        source_ = source + QLatin1Char('\\');
    }
}

short GxDir::Exists() {
    if (directory_.isEmpty()) {
        return 0;
    }
    return QFileInfo(toHostPath(directory_)).isDir() || QFileInfo::exists(toHostPath(directory_))
               ? 1
               : 0;
}

void GxDir::Create() {
    if (source_.trimmed().isEmpty()) {
        status_ = gx_file_status::kEmptyName;
        return;
    }
    // The trailing backslash is cut first, otherwise split would add an empty last component.
    // "C:\a\b\" gives the prefixes "C:\", "C:\a\" and "C:\a\b\", so missing parents are made
    // before their children.
    const QStringList components = source_.chopped(1).split(QLatin1Char('\\'));
    QString prefix;
    for (const QString& component : components) {
        prefix += component + QLatin1Char('\\');
        const QString host = toHostPath(prefix);
        if (QFileInfo(host).isDir()) {
            // Each round overwrites status_, so after a full run it tells about the last component
            // only.
            status_ = gx_file_status::kExists;
        } else if (QDir().mkdir(host)) {
            status_ = gx_file_status::kDone;
        } else {
            status_ = gx_file_status::kExists;
            return;
        }
    }
}

void GxDir::Delete() {
    if (source_.trimmed().isEmpty()) {
        status_ = gx_file_status::kEmptyName;
        return;
    }
    if (Exists() != 1) {
        status_ = gx_file_status::kMissing;
        return;
    }
    // rmdir removes only an empty folder; one that still has entries gives kDeleteFailed.
    status_ = QDir().rmdir(toHostPath(directory_)) ? gx_file_status::kDone
                                                   : gx_file_status::kDeleteFailed;
}

QString GxDir::GxDirFile(const QString& name, int attributes) {
    if (name.isEmpty()) {
        status_ = gx_file_status::kEmptyName;
        return {};
    }
    // "C:\data\*.txt" splits into the folder "C:\data\" and the pattern "*.txt". Without a
    // backslash the index is -1, so the folder part is empty and the whole name is the pattern.
    const qsizetype separator = name.lastIndexOf(QLatin1Char('\\'));
    const QDir::Filters kinds =
        (attributes & kDirectoryAttribute) != 0 ? QDir::Files | QDir::Dirs : QDir::Files;
    const QStringList found = entries(name.left(separator + 1), name.mid(separator + 1), kinds);
    status_ = found.isEmpty() ? gx_file_status::kMissing : gx_file_status::kDone;
    // value(0) gives an empty text when nothing matched.
    return found.value(0);
}

QString GxDir::GetName() {
    // directory_ has no trailing backslash, so its last component becomes the pattern and the
    // search runs in the parent folder.
    const QString found = GxDirFile(directory_, kDirectoryAttribute);
    if (found.isEmpty()) {
        return {};
    }
    lastComponent_ = found;
    return found;
}

QString GxDir::GetAbsoluteName() {
    return GxDirFile(directory_, kDirectoryAttribute).isEmpty() ? QString() : directory_;
}

QList<GXFile> GxDir::GetFiles(const QString& filter) {
    // The filter is an extension here: "txt" becomes "*.txt". GetDirectories takes a whole pattern
    // instead.
    const QString pattern = filter.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + filter;
    QList<GXFile> files;
    for (const QString& name : entries(source_, pattern, QDir::Files)) {
        GXFile file;
        file.Name = name;
        file.Source = source_ + name;
        files.append(file);
    }
    return files;
}

QList<GxDir> GxDir::GetDirectories(const QString& filter) {
    QList<GxDir> directories;
    if (source_.isEmpty()) {
        status_ = gx_file_status::kEmptyName;
        return directories;
    }
    if (Exists() != 1) {
        status_ = gx_file_status::kMissing;
        return directories;
    }
    for (const QString& name : entries(source_, filter, QDir::Dirs)) {
        GxDir directory;
        directory.setSource(source_ + name);
        directories.append(directory);
    }
    return directories;
}

void GxDir::Rename(const QString& newName) {
    if (source_.trimmed().isEmpty()) {
        status_ = gx_file_status::kEmptyName;
        return;
    }
    GxDir target;
    // setSource drops a trailing backslash from the new name, and raises when that name is empty.
    target.setSource(newName);
    if (Exists() != 1 || target.Exists() == 1) {
        status_ = gx_file_status::kExists;
        return;
    }
    status_ = QDir().rename(toHostPath(directory_), toHostPath(target.directory_))
                  ? gx_file_status::kDone
                  : gx_file_status::kUnknown;
}

}  // namespace nuvrel
