#pragma once

#include <QString>

namespace nuvrel {

// Where the program lives and which INI file it reads.
class ProgramEnvironment {
public:
    ProgramEnvironment() = default;
    ProgramEnvironment(QString programFolder, QString executableName, QString iniOverride = {});

    // The running executable's folder and name; iniOverride is the --ini argument, if any.
    static ProgramEnvironment ofRunningProgram(const QString& iniOverride = {});

    // Host folder of the executable, without a trailing separator.
    const QString& programFolder() const { return programFolder_; }
    // Executable name without folder and extension.
    const QString& executableName() const { return executableName_; }
    bool hasIniOverride() const { return !iniOverride_.isEmpty(); }

    // The INI file: the override, else executable name + ".ini" in the program folder, found
    // without regard to case. May not exist.
    QString iniFile() const;

private:
    QString programFolder_;
    QString executableName_;
    QString iniOverride_;
};

}  // namespace nuvrel
