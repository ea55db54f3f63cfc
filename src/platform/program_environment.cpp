#include "platform/program_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/host_path.h"

namespace nuvrel {

namespace {

QString runningExecutable() {
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationFilePath();
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

}  // namespace

ProgramEnvironment::ProgramEnvironment(QString programFolder, QString executableName,
                                       QString iniOverride)
    : programFolder_(QDir::cleanPath(std::move(programFolder))),
      executableName_(std::move(executableName)),
      iniOverride_(std::move(iniOverride)) {
    if (!iniOverride_.isEmpty()) {
        iniOverride_ = QFileInfo(iniOverride_).absoluteFilePath();
    }
}

ProgramEnvironment ProgramEnvironment::ofRunningProgram(const QString& iniOverride) {
    const QFileInfo executable(runningExecutable());
    return ProgramEnvironment(executable.absolutePath(), executable.completeBaseName(),
                              iniOverride);
}

QString ProgramEnvironment::iniFile() const {
    if (hasIniOverride()) {
        return iniOverride_;
    }
    return matchExistingCase(programFolder_ + QLatin1Char('/') + executableName_ +
                             QStringLiteral(".ini"));
}

}  // namespace nuvrel
