/*
 * Replaces the global platform and program settings with ones that live in a temporary folder, and
 * moves the earlier ones back at the end. Both the constructor and writeIni go through install,
 * which builds the settings anew from the INI, so changes a test made to them before writeIni are
 * lost.
 */
#include "support/test_machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/profile_strings.h"

namespace nuvrel::testing {

TestMachine::TestMachine()
    : previousPlatform_(std::move(platformSettings())),
      previousProgram_(std::move(programSettings())) {
    // Both folders are made before install, which points the settings at them.
    QDir(root()).mkpath(QStringLiteral("program"));
    QDir(root()).mkpath(QStringLiteral("c"));
    install();
}

TestMachine::~TestMachine() {
    platformSettings() = std::move(previousPlatform_);
    programSettings() = std::move(previousProgram_);
}

QString TestMachine::writeFile(const QString& relativePath, const QByteArray& content) const {
    const QString path = root() + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        qFatal("cannot write test file %s", qPrintable(path));
    }
    return path;
}

void TestMachine::writeIni(const QByteArray& content) {
    writeFile(QStringLiteral("program/utilnuvrel.ini"), content);
    install();
}

void TestMachine::install() {
    platformSettings() =
        loadPlatformSettings(ProgramEnvironment(programFolder(), QStringLiteral("utilnuvrel")));
    const QString ini = platformSettings().environment.iniFile();
    // A drive C given in the test's INI wins; the temporary folder stands in only when there is
    // none.
    if (readProfileString(ini, QStringLiteral("Drives"), QStringLiteral("C"), {}).isEmpty()) {
        platformSettings().drives.setDrive(QLatin1Char('C'), driveC());
    }
    platformSettings().drives.setDefaultRoot(root() + QStringLiteral("/drives"));
    programSettings() = ProgramSettings();
    programSettings().graphPath = programFolderText();
}

}  // namespace nuvrel::testing
