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
QString usageText();

}  // namespace nuvrel
