#include "transfer/pending_transfer_file.h"

#include <QDir>
#include <QFileInfo>

#include "runtime/gxdf.h"
#include "runtime/gxdf_funcs.h"

namespace nuvrel {

PendingTransferFile::PendingTransferFile(QString target) : file_(std::move(target)) {}

PendingTransferFile::~PendingTransferFile() {
    // The writer lets go of the partial file before the file removes it.
    if (!file_.placed() && !finished_ && SharedWriter().isWriting()) {
        WriteFileClose();
    }
}

short PendingTransferFile::open() const {
    // In a folder that is missing the writer gives its own answer.
    if (QFileInfo(file_.target()).absoluteDir().exists() && !file_.reserve()) {
        return gxdf_status::kNotFound;
    }
    return WriteFileOpen(file_.path(), QString(), QString(), 0, QString());
}

QString PendingTransferFile::finish() {
    finished_ = true;
    if (WriteFileClose() != 0) {
        return QStringLiteral("o arquivo não pôde ser fechado");
    }
    return {};
}

QString PendingTransferFile::putInPlace(const QString& target) {
    return file_.putInPlace(target);
}

QString PendingTransferFile::commit() {
    if (QString failure = finish(); !failure.isEmpty()) {
        return failure;
    }
    return putInPlace();
}

}  // namespace nuvrel
