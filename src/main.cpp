/*
 * Starts the program. main registers the report command before handing the arguments to
 * cli::runProgram, along with runDesktop as the function that runs the windowed session.
 * runDesktop creates the Qt application first, then puts settings, services and window factories
 * in place before Main, and finally enters the event loop.
 */
#include <QApplication>

#include "build_info.h"
#include "cli/program_start.h"
#include "dialogs/qt_message_box.h"
#include "platform/memory_reuse.h"
#include "platform/platform_services.h"
#include "platform/program_language.h"
#include "platform/runtime_error.h"
#include "report/report_command.h"
#include "shell/about_box.h"
#include "shell/gx_disp.h"
#include "shell/main_form.h"
#include "shell/qt_mouse_pointer.h"
#include "shell/utility_window.h"
#include "shell/window_protocol.h"

namespace {

using namespace nuvrel;

int runDesktop(int argc, char** argv, const QString& iniFile) {
    QApplication application(argc, argv);
    const ProgramLanguage language;
    QApplication::setWindowIcon(programIcon());
    cli::loadSettings(iniFile);
    QtMessageBox messageBox;
    QtMousePointer mousePointer;
    // Declared after the objects they are given, so they are destroyed before them when the
    // function returns.
    ScopedService<MessageBoxService> messageBoxService(messageBox);
    ScopedService<MousePointerService> mousePointerService(mousePointer);
    setWindowFactory(QStringLiteral("UUTILNUVREL"), [] { return UUTILNUVREL::instance(); });
    setWindowFactory(QStringLiteral("WGXABOUT"), [] { return WGXABOUT::instance(); });
    try {
        Main();
    } catch (const RuntimeError& error) {
        // An error out of Main is shown while the message box service is still registered; the
        // event loop is then never entered and the exit code is 1.
        showErrorMessage(error.report(), MessageIcon::Critical);
        return 1;
    }
    return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
    nuvrel::keepFreedMemoryForReuse();
    const QString version =
        QStringLiteral("utilnuvrel %1 (built %2)")
            .arg(QLatin1String(nuvrel::build::kVersion), QLatin1String(nuvrel::build::kBuildDate));
    // The listing draws through the report library, which the core commands cannot reach.
    nuvrel::cli::addCommand(nuvrel::reportCommand());
    return nuvrel::cli::runProgram(argc, argv, version, runDesktop);
}
