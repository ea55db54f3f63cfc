#pragma once

#include <QString>

namespace nuvrel {

// The configuration folders an installed copy looks in after its own folder. Empty means none.
struct ConfigFolders {
    QString user;    // e.g. ~/.config
    QString system;  // e.g. /etc

    // $XDG_CONFIG_HOME (else ~/.config) and /etc; no system folder on Windows.
    static ConfigFolders ofHost();
};

// Where the program lives and which INI file it reads.
class ProgramEnvironment {
public:
    ProgramEnvironment() = default;
    ProgramEnvironment(QString programFolder, QString executableName, QString iniOverride = {},
                       ConfigFolders configFolders = {});

    // The running executable's folder and name, with the host's configuration folders;
    // iniOverride is the --ini argument, if any.
    static ProgramEnvironment ofRunningProgram(const QString& iniOverride = {});

    // Host folder of the executable, without a trailing separator.
    const QString& programFolder() const { return programFolder_; }
    // Executable name without folder and extension.
    const QString& executableName() const { return executableName_; }
    bool hasIniOverride() const { return !iniOverride_.isEmpty(); }

    // The INI file, the first of: the override; executable name + ".ini" in the program folder,
    // found without regard to case; utilnuvrel/utilnuvrel.ini in the user's and then the
    // system's configuration folder. When none exists, the one beside the executable. A name
    // that exists counts, readable or not: the program refuses it rather than skip to the next.
    QString iniFile() const;
    // The INI that the caller's own settings are written to: the override, or the INI file when
    // it is beside the executable or the user's; else (the system's INI, shared by every user,
    // or none) the user's, which then comes first.
    QString ownIniFile() const;

private:
    QString besideProgramIni() const;
    // The first INI that exists of the ones after the override, or an empty text.
    QString foundIni() const;

    QString programFolder_;
    QString executableName_;
    QString iniOverride_;
    ConfigFolders configFolders_;
};

}  // namespace nuvrel
