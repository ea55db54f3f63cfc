#pragma once

#include <QString>

namespace nuvrel {

// Writes what the system holds of a file (a host path) to the disk; false when it could not.
bool syncFileToDisk(const QString& hostPath);

// Replaces target by source (host paths in one folder) in one step, and makes the change
// durable: after a power cut the folder holds the old file or the new one. Answers an empty
// text when done, else the system's reason.
QString replaceFileDurably(const QString& source, const QString& target);

// True while a process with the given id runs on this machine (or may: one we cannot ask about
// counts as running).
bool isProcessRunning(qint64 processId);

}  // namespace nuvrel
