#include "transfer/pending_transfer_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/durable_files.h"
#include "runtime/gxdf.h"
#include "runtime/gxdf_funcs.h"

namespace nuvrel {

namespace {

const QString kPartialSuffix = QStringLiteral(".partial");

}  // namespace

void removeStalePartialFiles(const QString& folder, const QRegularExpression& finalName) {
    static const QRegularExpression partialName(QStringLiteral("^(.+)\\.(\\d+)\\.partial$"));
    QDir directory(folder);
    for (const QString& name :
         directory.entryList({QStringLiteral("*") + kPartialSuffix}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = partialName.match(name);
        if (match.hasMatch() && finalName.match(match.captured(1)).hasMatch() &&
            !isProcessRunning(match.captured(2).toLongLong())) {
            directory.remove(name);
        }
    }
}

PendingTransferFile::PendingTransferFile(QString target) : target_(std::move(target)) {
    const QFileInfo info(target_);
    removeStalePartialFiles(
        info.absolutePath(),
        QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                           QStringLiteral("$")));
    partial_ = target_ + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()) +
               kPartialSuffix;
}

PendingTransferFile::~PendingTransferFile() {
    if (!placed_) {
        if (!finished_ && SharedWriter().isWriting()) {
            WriteFileClose();
        }
        QFile::remove(partial_);
    }
}

short PendingTransferFile::open() const {
    // Created afresh, never through a file or link someone put under the name.
    QFile::remove(partial_);
    QFile reserved(partial_);
    if (QFileInfo(target_).absoluteDir().exists() && !reserved.open(QIODevice::NewOnly)) {
        return gxdf_status::kNotFound;
    }
    reserved.close();
    return WriteFileOpen(partial_, QString(), QString(), 0, QString());
}

QString PendingTransferFile::finish() {
    finished_ = true;
    if (WriteFileClose() != 0) {
        return QStringLiteral("o arquivo não pôde ser fechado");
    }
    return {};
}

QString PendingTransferFile::putInPlace(const QString& target) {
    const QString destination = target.isEmpty() ? target_ : target;
    // The partial file is private to its owner; the transfer file is everyone's to read.
    const QFileInfo old(destination);
    QFile::setPermissions(partial_, old.exists() ? old.permissions()
                                                 : QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ReadGroup | QFile::ReadOther);
    const QString failure = replaceFileDurably(partial_, destination);
    placed_ = failure.isEmpty();
    return failure;
}

QString PendingTransferFile::commit() {
    if (QString failure = finish(); !failure.isEmpty()) {
        return failure;
    }
    return putInPlace();
}

}  // namespace nuvrel
