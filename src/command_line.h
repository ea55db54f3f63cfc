#pragma once

#include <QString>
#include <QStringList>

namespace nuvrel {

struct CommandLine {
    QString iniFile;
    QString command;  // empty: the desktop program
    QStringList commandArguments;
    QString filePath;  // --file: the transfer file of this run
    bool showHelp = false;
    bool showVersion = false;
    QString error;  // set when the arguments cannot be used
};

CommandLine parseCommandLine(const QStringList& arguments);
// Why the INI named by --ini cannot be used (missing, not a file, unreadable), or an empty text:
// running on defaults instead would fail later, far from the cause.
QString iniFileProblem(const QString& iniFile);
QString usageText();

}  // namespace nuvrel
