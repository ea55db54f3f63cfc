/*
 * Takes the program from its raw arguments to an exit status. runProgram parses the arguments,
 * answers errors, help and version itself, then either hands control to the desktop function or
 * creates the Qt application, loads the settings and runs the chosen command. The settings are
 * shared through accessor functions, so loadSettings has to run before a command reads them.
 */
#include "cli/program_start.h"

#include <QCoreApplication>
#include <cstdio>

#include "cli/command.h"
#include "cli/command_line.h"
#include "data/access/cs_connection.h"
#include "data/encryption/security_settings.h"
#include "data/opening/opening_settings.h"
#include "platform/platform_settings.h"

namespace nuvrel::cli {

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

}  // namespace

void loadSettings(const QString& iniFile) {
    // The platform settings come first: the INI path that the other three groups read is taken
    // from their environment.
    platformSettings() = loadPlatformSettings(ProgramEnvironment::ofRunningProgram(iniFile));
    const QString ini = platformSettings().environment.iniFile();
    securitySettings() = SecuritySettings::fromProfile(ini);
    defaultDatastoreSettings() = DefaultDatastoreSettings::fromProfile(ini);
    openingSettings() = OpeningSettings::fromProfile(ini);
}

int runProgram(int argc, char** argv, const QString& versionLine, const DesktopProgram& desktop) {
    const CommandLine commandLine = parseCommandLine(argumentsOf(argc, argv));
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "utilnuvrel: %s\n\n%s\nMais em utilnuvrel --help.\n",
                     qPrintable(commandLine.error), qPrintable(synopsisText()));
        return 2;
    }
    if (commandLine.showHelp) {
        std::fputs(qPrintable(usageText()), stdout);
        return 0;
    }
    if (commandLine.showVersion) {
        std::printf("%s\n", qPrintable(versionLine));
        return 0;
    }
    // Checked after --help and --version, so these two still answer when the INI cannot be used.
    if (const QString problem =
            iniFileProblem(ProgramEnvironment::ofRunningProgram(commandLine.iniFile));
        !problem.isEmpty()) {
        std::fprintf(stderr, "utilnuvrel: %s\n", qPrintable(problem));
        return 2;
    }
    if (commandLine.command == nullptr) {
        // Returns before an application object is made, since Qt allows only one at a time.
        // loadSettings is not called on this path either; the desktop function gets the INI path
        // instead.
        return desktop(argc, argv, commandLine.iniFile);
    }
    const std::unique_ptr<QCoreApplication> application =
        commandLine.command->application != nullptr
            ? commandLine.command->application(argc, argv, commandLine)
            : std::make_unique<QCoreApplication>(argc, argv);
    loadSettings(commandLine.iniFile);
    const CommandResult result = commandLine.command->run(commandLine);
    // A failure with an empty message prints nothing here but still decides the exit status.
    if (!result) {
        // Printed once the command's session has ended, after its progress line.
        if (!result.error().message.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(result.error().message));
        }
        return result.error().exitStatus;
    }
    return *result;
}

}  // namespace nuvrel::cli
