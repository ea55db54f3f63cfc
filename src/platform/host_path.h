#pragma once

#include <QString>

namespace nuvrel {

class DriveMap;

// Turns a path text of the program ("C:\QELV\Imagens\OK.BMP", ".\imagens\x.xml",
// "\txt\a.txt", or a host path) into a path on this machine. Drive letters go through the
// drive map, "\" becomes "/", and every component that exists is matched without regard to
// case, as the program's own file system did. On Windows the text is already a host path.
QString toHostPath(const QString& path, const DriveMap& drives);

// Same, with the drive map of the installed platform settings.
QString toHostPath(const QString& path);

// Where the drive of a path of the program comes from (DriveMap::describe), for a message about
// a folder missing on it; empty for a host path.
QString driveOfPath(const QString& path);

// The path with each existing component spelled as it is on disk.
QString matchExistingCase(const QString& hostPath);

}  // namespace nuvrel
