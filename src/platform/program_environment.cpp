/*
 * Works out where the program lives and which INI file it reads or writes. The folder, name and
 * override are fixed at construction, while the search for an existing INI looks at the disk again
 * on each call. iniFile() and ownIniFile() share that search and differ in what they answer when
 * only the system's file, or none, is found.
 */
#include "platform/program_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/host_path.h"

namespace nuvrel {

namespace {

QString runningExecutable() {
    // Without an application object Qt cannot tell the path, so the link to the running executable
    // is resolved instead.
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationFilePath();
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString configuredIni(const QString& folder) {
    // Without this check an empty folder would turn into a path at the root of the disk.
    if (folder.isEmpty()) {
        return {};
    }
    return QDir::cleanPath(folder) + QStringLiteral("/utilnuvrel/utilnuvrel.ini");
}

}  // namespace

ConfigFolders ConfigFolders::ofHost() {
    ConfigFolders folders;
    // Qt honours an absolute $XDG_CONFIG_HOME and falls back to ~/.config.
    folders.user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#ifndef Q_OS_WIN
    folders.system = QStringLiteral("/etc");
#endif
    return folders;
}

ProgramEnvironment::ProgramEnvironment(QString programFolder, QString executableName,
                                       QString iniOverride, ConfigFolders configFolders)
    : programFolder_(QDir::cleanPath(std::move(programFolder))),
      executableName_(std::move(executableName)),
      iniOverride_(std::move(iniOverride)),
      configFolders_(std::move(configFolders)) {
    // Made absolute so that a later change of working directory does not move it. An empty text
    // means no override and stays empty.
    if (!iniOverride_.isEmpty()) {
        iniOverride_ = QFileInfo(iniOverride_).absoluteFilePath();
    }
}

ProgramEnvironment ProgramEnvironment::ofRunningProgram(const QString& iniOverride) {
    const QFileInfo executable(runningExecutable());
    // Only the last extension goes: "tool.v2.exe" gives "tool.v2".
    return ProgramEnvironment(executable.absolutePath(), executable.completeBaseName(), iniOverride,
                              ConfigFolders::ofHost());
}

QString ProgramEnvironment::besideProgramIni() const {
    return matchExistingCase(programFolder_ + QLatin1Char('/') + executableName_ +
                             QStringLiteral(".ini"));
}

QString ProgramEnvironment::foundIni() const {
    // An installed executable sits in a folder its users cannot write to.
    for (const QString& candidate : {besideProgramIni(), configuredIni(configFolders_.user),
                                     configuredIni(configFolders_.system)}) {
        if (!candidate.isEmpty() && QFileInfo::exists(candidate)) {
            return candidate;
        }
    }
    return {};
}

QString ProgramEnvironment::iniFile() const {
    if (hasIniOverride()) {
        return iniOverride_;
    }
    const QString found = foundIni();
    return found.isEmpty() ? besideProgramIni() : found;
}

QString ProgramEnvironment::ownIniFile() const {
    if (hasIniOverride()) {
        return iniOverride_;
    }
    const QString found = foundIni();
    const QString user = configuredIni(configFolders_.user);
    const bool shared = found.isEmpty() || found == configuredIni(configFolders_.system);
    // If only the system's INI exists, iniFile() answers that one and this the user's. Without a
    // user folder both answer the same.
    return shared && !user.isEmpty() ? user : iniFile();
}

}  // namespace nuvrel
