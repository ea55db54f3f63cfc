#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "platform/platform_settings.h"
#include "runtime/program_settings.h"

namespace nuvrel::testing {

// A throwaway machine for one test: a program folder with its INI, drive C in a temporary
// folder, the platform and program settings installed, everything restored afterwards.
class TestMachine {
public:
    TestMachine();
    ~TestMachine();
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    // Host folders.
    QString root() const { return directory_.path(); }
    QString programFolder() const { return root() + QStringLiteral("/program"); }
    QString driveC() const { return root() + QStringLiteral("/c"); }

    // Writes a file (creating its folders) below root and answers its host path.
    QString writeFile(const QString& relativePath, const QByteArray& content = {}) const;
    // Writes the program's INI and reloads the platform settings from it.
    void writeIni(const QByteArray& content);

private:
    void install();

    QTemporaryDir directory_;
    PlatformSettings previousPlatform_;
    ProgramSettings previousProgram_;
};

}  // namespace nuvrel::testing
