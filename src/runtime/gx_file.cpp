/*
 * Works on the file named by Source and keeps the outcome as a status code. The getters go through
 * lookUp, which searches for Source, refreshes Name and sets status_, so they answer for a file
 * that is there at that moment. Copy and Create raise a run-time error when the host refuses,
 * whereas Rename reports through status_. GetTemporaryName points the object at a new name without
 * creating the file.
 */
#include "runtime/gx_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "platform/host_path.h"
#include "platform/runtime_error.h"
#include "runtime/date_serial.h"
#include "runtime/file_functions.h"
#include "runtime/runtime_random.h"

namespace nuvrel {

namespace {

// Limit on the names GetTemporaryName tries, so that a folder full of matching names cannot keep
// it looping.
constexpr int kTemporaryNameDraws = 51;
constexpr int kFileAccessError = 75;

[[noreturn]] void raiseAccessError(const QString& path) {
    throw RuntimeError(kFileAccessError, QStringLiteral("Path/File access error: ") + path);
}

}  // namespace

QString GXFile::ErrDescription() const {
    switch (status_) {
        case gx_file_status::kEmptyName:
            return QStringLiteral("Invalid File Instance");
        case gx_file_status::kMissing:
            return QStringLiteral("File Does Not Exists");
        case gx_file_status::kUnknown:
            return QStringLiteral("Unknown Error");
        case gx_file_status::kSystem:
            return QStringLiteral("System Error");
        // kDone, kExists and kDeleteFailed have no text of their own and end here.
        default:
            return {};
    }
}

QString GXFile::GxDirFile(const QString& name) {
    if (name.isEmpty()) {
        status_ = gx_file_status::kEmptyName;
        return {};
    }
    const QString found = GxFileFind(name);
    status_ = found.isEmpty() ? gx_file_status::kMissing : gx_file_status::kDone;
    return found;
}

// Name takes the name found, which can differ from Source when that holds wildcards, and becomes
// empty when nothing is found.
bool GXFile::lookUp() {
    Name = GxDirFile(Source);
    return status_ == gx_file_status::kDone;
}

short GXFile::Exists() {
    return lookUp() ? 1 : 0;
}

QString GXFile::GetName() {
    return lookUp() ? Name : QString();
}

QString GXFile::GetAbsoluteName() {
    return lookUp() ? Source : QString();
}

QString GXFile::GetPath() {
    const QString absolute = GetAbsoluteName();
    // "C:\a\b.txt" gives "C:\a\". Without a backslash the index is -1, so left(0) gives an empty
    // text, as it does for a missing file.
    return absolute.left(absolute.lastIndexOf(QLatin1Char('\\')) + 1);
}

QVariant GXFile::GetLength() {
    if (!lookUp()) {
        return {};
    }
    return static_cast<qint32>(QFileInfo(toHostPath(Source)).size());
}

QVariant GXFile::GetLastModified() {
    if (!lookUp()) {
        return {};
    }
    const QDateTime modified = QFileInfo(toHostPath(Source)).lastModified();
    // The time is passed as a fraction of the day: noon is 43,200,000 ms and gives 0.5.
    return serialOf(modified.date(),
                    modified.time().msecsSinceStartOfDay() / (1000.0 * kSecondsPerDay));
}

void GXFile::Copy(const QString& destination) {
    if (Exists() != 1) {
        status_ = gx_file_status::kMissing;
        return;
    }
    const QString target = toHostPath(destination);
    // QFile::copy refuses to overwrite, so an existing target has to go first. If it cannot be
    // removed, the copy fails and raises.
    QFile::remove(target);
    if (!QFile::copy(toHostPath(Source), target)) {
        raiseAccessError(destination);
    }
}

void GXFile::Create() {
    QFile file(toHostPath(Source));
    // Append creates a missing file but leaves the content of an existing one as it is; the file
    // closes at the end of the scope.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        raiseAccessError(Source);
    }
}

void GXFile::Rename(const QString& newName) {
    if (Exists() != 1) {
        // Exists has already set status_ to kMissing or kEmptyName.
        return;
    }
    // A second object does the check, so the lookup of the new name does not disturb this object's
    // Name and status_.
    GXFile target;
    target.Source = newName;
    if (target.Exists() == 1) {
        status_ = gx_file_status::kExists;
        return;
    }
    status_ = QFile::rename(toHostPath(Source), toHostPath(newName)) ? gx_file_status::kDone
                                                                     : gx_file_status::kUnknown;
}

void GXFile::Delete() {
    if (Exists() == 1) {
        QFile::remove(toHostPath(Source));
    }
}

void GXFile::SetExt(const QString& extension) {
    qsizetype separator = Source.lastIndexOf(QLatin1Char('\\'));
    if (separator < 0) {
        separator = Source.lastIndexOf(QLatin1Char('/'));
    }
    // Searching after the separator skips dots in folder names. The first dot of the file name
    // counts: "C:\v1.2\a.b.txt" with "bak" becomes "C:\v1.2\a.bak".
    const qsizetype dot = Source.indexOf(QLatin1Char('.'), separator + 1);
    if (dot >= 0) {
        Source = Source.left(dot) + QLatin1Char('.') + extension;
    } else {
        Source += QLatin1Char('.') + extension;
        Name += QLatin1Char('.') + extension;
    }
}

QString GXFile::RandomName(const QString& prefix, const QString& suffix) {
    // Adding 100000 keeps leading zeros: a draw of 0.25 gives 102500, whose last five digits are
    // "02500".
    const auto number = static_cast<long>(std::floor(runtimeRandom().next() * 10000 + 100000));
    return prefix + QString::number(number).right(5) + suffix;
}

QVariant GXFile::GetTemporaryName(const QString& prefix, const QString& suffix,
                                  QString& directory) {
    // directory is also an output: the caller gets back the folder used, with its backslash.
    if (directory.isEmpty()) {
        directory = qEnvironmentVariable("TEMP");
    }
    if (!directory.endsWith(QLatin1Char('\\'))) {
        directory += QLatin1Char('\\');
    }
    runtimeRandom().seedFromClock();
    int draws = 0;
    QString name;
    do {
        name = RandomName(prefix, suffix);
        ++draws;
    } while (GxFileExists(directory + name) == 1 && draws < kTemporaryNameDraws);
    status_ = draws >= kTemporaryNameDraws ? gx_file_status::kUnknown : gx_file_status::kDone;
    Source = directory + name;
    Name = name;
    return {};
}

}  // namespace nuvrel
