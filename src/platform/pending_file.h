#pragma once

#include <QRegularExpression>
#include <QString>

namespace nuvrel {

// A file being written beside its place, under a name that says whose it is
// ("UTILNUVREL.TXT.<process id>.partial"); it takes its place only when complete and on the
// disk, so that until then, and after any failure, the old file stays as it was. A pending file
// never put in place is removed.
class PendingFile {
public:
    // target: the host path the file is meant for; its partial file goes beside it.
    explicit PendingFile(QString target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const QString& target() const { return target_; }
    // The host path to write to.
    const QString& path() const { return partial_; }

    // Creates the partial file empty and afresh, never through a file or link someone put under
    // its name; false when it cannot.
    bool reserve() const;
    // Puts the written file in place of target (its own, unless another is given), on the disk;
    // an empty text when done, else the reason.
    QString putInPlace(const QString& target = QString());
    bool placed() const { return placed_; }

private:
    QString target_;
    QString partial_;
    bool placed_ = false;
};

// Removes the partial files in folder of runs that ended without cleaning up (killed, or closed
// while waiting) whose final name matches finalName.
void removeStalePartialFiles(const QString& folder, const QRegularExpression& finalName);

}  // namespace nuvrel
