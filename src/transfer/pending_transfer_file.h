#pragma once

#include <QString>

#include "platform/pending_file.h"

namespace nuvrel {

// A transfer file written through the shared writer as a pending file: it takes its place only
// when complete and on the disk, and is removed when never put in place.
class PendingTransferFile {
public:
    // target: the host path the file is meant for; its partial file goes beside it.
    explicit PendingTransferFile(QString target);
    ~PendingTransferFile();
    PendingTransferFile(const PendingTransferFile&) = delete;
    PendingTransferFile& operator=(const PendingTransferFile&) = delete;

    // Opens the partial file as the shared writer (GXDF status; 0 when open).
    short open() const;
    // Closes the writer and puts the file on the disk; an empty text when done, else the reason.
    QString finish();
    // Puts the finished file in place of target (its own, unless another is given); an empty
    // text when done, else the reason.
    QString putInPlace(const QString& target = QString());
    // finish() and putInPlace().
    QString commit();

private:
    PendingFile file_;
    bool finished_ = false;
};

}  // namespace nuvrel
