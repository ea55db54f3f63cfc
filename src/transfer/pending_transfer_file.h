#pragma once

#include <QRegularExpression>
#include <QString>

namespace nuvrel {

// A transfer file being written beside its place, under a name that says whose it is
// ("UTILNUVREL.TXT.<process id>.partial"); it takes its place only when complete and on the
// disk, so that until then, and after any failure, the old file stays as it was. A pending file
// never put in place is removed.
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
    QString target_;
    QString partial_;
    bool finished_ = false;
    bool placed_ = false;
};

// Removes the partial files in folder of runs that ended without cleaning up (killed, or closed
// while waiting) whose final name matches finalName.
void removeStalePartialFiles(const QString& folder, const QRegularExpression& finalName);

}  // namespace nuvrel
