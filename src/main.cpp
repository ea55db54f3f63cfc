#include <QApplication>
#include <cstdio>

#include "build_info.h"
#include "command_line.h"
#include "connection_command.h"
#include "data/access/cs_connection.h"
#include "data/encryption/security_settings.h"
#include "data/opening/opening_settings.h"
#include "dialogs/qt_message_box.h"
#include "platform/host_path.h"
#include "platform/platform_services.h"
#include "platform/platform_settings.h"
#include "platform/runtime_error.h"
#include "runtime/program_settings.h"
#include "set_login_command.h"
#include "shell/about_box.h"
#include "shell/gx_disp.h"
#include "shell/main_form.h"
#include "shell/qt_mouse_pointer.h"
#include "transfer/utility_window.h"
#include "transfer_commands.h"

namespace {

using namespace nuvrel;

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

// The INI's settings for the platform, the encryption layer and the datastore "Default".
void loadSettings(const CommandLine& commandLine) {
    platformSettings() =
        loadPlatformSettings(ProgramEnvironment::ofRunningProgram(commandLine.iniFile));
    const QString ini = platformSettings().environment.iniFile();
    securitySettings() = SecuritySettings::fromProfile(ini);
    defaultDatastoreSettings() = DefaultDatastoreSettings::fromProfile(ini);
    openingSettings() = OpeningSettings::fromProfile(ini);
}

int runCommand(int argc, char** argv, const CommandLine& commandLine) {
    QCoreApplication application(argc, argv);
    loadSettings(commandLine);
    const QString& command = commandLine.command;
    if (command == QLatin1String("set-login")) {
        return runSetLoginCommand(platformSettings().environment.iniFile(),
                                  commandLine.commandArguments.front());
    }
    if (command == QLatin1String("write-connection")) {
        return runWriteConnectionCommand(commandLine.filePath, commandLine.commandArguments);
    }
    if (command == QLatin1String("check")) {
        return runCheckCommand(commandLine.filePath);
    }
    ProgramSettings& settings = programSettings();
    readFolderSettings(settings);
    settings.operatorName = operatorNameFromEnvironment();
    settings.programName = QStringLiteral("UUTILNUVREL");
    return runTransferCommand(
        command == QLatin1String("export") ? QStringLiteral("G") : QStringLiteral("L"),
        commandLine.filePath);
}

int runDesktop(int argc, char** argv, const CommandLine& commandLine) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(programIcon());
    loadSettings(commandLine);
    QtMessageBox messageBox;
    QtMousePointer mousePointer;
    ScopedService<MessageBoxService> messageBoxService(messageBox);
    ScopedService<MousePointerService> mousePointerService(mousePointer);
    setWindowFactory(QStringLiteral("UUTILNUVREL"), [] { return UUTILNUVREL::instance(); });
    setWindowFactory(QStringLiteral("WGXABOUT"), [] { return WGXABOUT::instance(); });
    try {
        Main();
    } catch (const RuntimeError& error) {
        showErrorMessage(error.report(), MessageIcon::Critical);
        return 1;
    }
    return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine = parseCommandLine(argumentsOf(argc, argv));
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "utilnuvrel: %s\n\n%s", qPrintable(commandLine.error),
                     qPrintable(usageText()));
        return 2;
    }
    if (commandLine.showHelp) {
        std::fputs(qPrintable(usageText()), stdout);
        return 0;
    }
    if (commandLine.showVersion) {
        std::printf("utilnuvrel %s (built %s)\n", build::kVersion, build::kBuildDate);
        return 0;
    }
    if (const QString problem = iniFileProblem(commandLine.iniFile); !problem.isEmpty()) {
        std::fprintf(stderr, "utilnuvrel: %s\n", qPrintable(problem));
        return 2;
    }
    if (!commandLine.command.isEmpty()) {
        return runCommand(argc, argv, commandLine);
    }
    return runDesktop(argc, argv, commandLine);
}
