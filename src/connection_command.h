#pragma once

#include <QString>
#include <QStringList>

namespace nuvrel {

// Writes a connection configuration file from the command's options, the password read from
// standard input. Answers the exit status.
int runWriteConnectionCommand(const QString& filePath, const QStringList& options);

}  // namespace nuvrel
