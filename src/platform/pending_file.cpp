/*
 * Writes a file under a temporary name beside its destination and swaps it in once it is complete.
 * The constructor clears leftovers of ended runs and settles the partial name, reserve() creates
 * that file, the owner writes to path(), and putInPlace() replaces the destination. The destructor
 * removes a partial file that was not placed.
 */
#include "platform/pending_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/durable_files.h"

namespace nuvrel {

namespace {

const QString kPartialSuffix = QStringLiteral(".partial");

}  // namespace

void removeStalePartialFiles(const QString& folder, const QRegularExpression& finalName) {
    // "UTILNUVREL.TXT.4711.partial" gives "UTILNUVREL.TXT" and process id 4711.
    static const QRegularExpression partialName(QStringLiteral("^(.+)\\.(\\d+)\\.partial$"));
    QDir directory(folder);
    for (const QString& name :
         directory.entryList({QStringLiteral("*") + kPartialSuffix}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = partialName.match(name);
        // The process check spares the partial file of another instance that is still running.
        if (match.hasMatch() && finalName.match(match.captured(1)).hasMatch() &&
            !isProcessRunning(match.captured(2).toLongLong())) {
            directory.remove(name);
        }
    }
}

PendingFile::PendingFile(QString target) : target_(std::move(target)) {
    const QFileInfo info(target_);
    removeStalePartialFiles(
        info.absolutePath(),
        QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                           QStringLiteral("$")));
    partial_ = target_ + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()) +
               kPartialSuffix;
}

PendingFile::~PendingFile() {
    if (!placed_) {
        QFile::remove(partial_);
    }
}

bool PendingFile::reserve() const {
    // NewOnly refuses an existing name, so a leftover under this process's own name has to go
    // first.
    QFile::remove(partial_);
    QFile reserved(partial_);
    return reserved.open(QIODevice::NewOnly);
}

QString PendingFile::putInPlace(const QString& target) {
    const QString destination = target.isEmpty() ? target_ : target;
    // The partial file is private to its owner; the file in place is everyone's to read.
    const QFileInfo old(destination);
    // Set before the swap, so the destination does not appear with the private permissions even
    // briefly.
    QFile::setPermissions(partial_, old.exists() ? old.permissions()
                                                 : QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ReadGroup | QFile::ReadOther);
    const QString failure = replaceFileDurably(partial_, destination);
    placed_ = failure.isEmpty();
    return failure;
}

}  // namespace nuvrel
