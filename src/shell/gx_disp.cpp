/*
 * Starts the program and ends it. Main fills the settings, shows the main window and then the
 * utility window by its name. AdjustWindowCount holds the program's life in one counter, whose
 * return to zero releases the resources, waits for report viewers and ends the program. CallObject
 * opens windows through the same lookup by name.
 */
#include "shell/gx_disp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QWidget>
#include <QWindow>

#include "data/access/cs_connection.h"
#include "data/config/connection_item.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "report/gx_rview.h"
#include "report/report_viewer.h"
#include "runtime/program_settings.h"
#include "runtime/waits.h"
#include "shell/form_services.h"
#include "shell/main_form.h"
#include "shell/program_exit.h"
#include "shell/window_protocol.h"
#include "window_base/screen_metrics.h"

namespace nuvrel {

namespace {

constexpr int kReportWaitMilliseconds = 800;
constexpr short kFirstHelpCode = 50;

void openLocalDatabase(ProgramSettings& settings) {
    try {
        // The file name is appended directly, so dataPath has to end with a separator.
        settings.localDb =
            LocalDatabase::open(toHostPath(settings.dataPath + QStringLiteral("GX_DATA.MDB")));
    } catch (const RuntimeError&) {
        // A missing, locked or damaged local database does not stop the start.
    }
}

// Document windows centre themselves in the frame, so it must have its maximised size first;
// the window system gives it that before the frame is first drawn.
void waitUntilExposed(QWidget* window) {
    constexpr int kLongestWaitMilliseconds = 2000;
    constexpr int kStepMilliseconds = 10;
    QElapsedTimer waited;
    waited.start();
    // The time limit keeps the start from hanging where the window system reports no exposure.
    while (window->windowHandle() != nullptr && !window->windowHandle()->isExposed() &&
           waited.elapsed() < kLongestWaitMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, kStepMilliseconds);
    }
    QCoreApplication::processEvents();
}

MousePointerService& screenPointer() {
    return platformServices().mousePointer();
}

}  // namespace

void Main() {
    ProgramSettings& settings = programSettings();
    readFolderSettings(settings);
    GxReadMetrics();
    settings.operatorName = operatorNameFromEnvironment();
    // Read before the hourglass is set; CallObject puts this pointer back after a failure.
    settings.savedPointer = screenPointer().pointer();
    screenPointer().setPointer(PointerShape::Hourglass);
    GxCsInit();
    openLocalDatabase(settings);
    settings.programName = QStringLiteral("UUTILNUVREL");

    auto* frame = new MainForm;
    frame->show();
    waitUntilExposed(frame);

    // This count stands for the start itself: a utility window that opens and closes at once
    // cannot bring the counter to zero in the middle of the call. If nothing is open afterwards,
    // the −1 goes from 1 to 0 and ends the program.
    AdjustWindowCount(+1);
    if (WindowProtocol* utility = windowNamed(QStringLiteral("UUTILNUVREL"))) {
        utility->GXObjDsp();
    }
    AdjustWindowCount(-1);
}

void AdjustWindowCount(short delta) {
    ProgramSettings& settings = programSettings();
    settings.openWindowCount = static_cast<short>(settings.openWindowCount + delta);
    if (settings.openWindowCount != 0) {
        return;
    }
    releaseProgramResources();
    WaitForReports();
    endProgramNow();
}

void WaitForReports() {
    // The report viewers stay: they are what the program waits for.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<ReportViewer*>(window) == nullptr) {
            window->hide();
        }
    }
    // The test comes last, so one wait is made even without a viewer; pending events are processed
    // so that the viewers can still be used and closed.
    do {
        GxSleep(kReportWaitMilliseconds);
        platformServices().eventPump().processPendingEvents();
    } while (gxRView().IsAlive() > 0);
}

void ExitOrHelp(short code) {
    MainForm* frame = mainForm();
    if (frame == nullptr) {
        return;
    }
    if (code == 0) {
        // close asks the window first, so the exit can still be refused. Codes from 1 to 49 and
        // negative ones do nothing.
        frame->close();
    } else if (code >= kFirstHelpCode) {
        sendHelpKey(frame->activeDocument());
    }
}

void CallObject(const QString& name) {
    screenPointer().setPointer(PointerShape::Hourglass);
    const bool known = name == QLatin1String("WGXABOUT") || name == QLatin1String("UUTILNUVREL");
    // Names are compared with case. An unknown one is not looked up and ends in the same message
    // as a window that is not found.
    if (WindowProtocol* window = known ? windowNamed(name) : nullptr) {
        window->GXObjDsp();
        return;
    }
    screenPointer().setPointer(programSettings().savedPointer);
    showMessage(QStringLiteral(" Error Calling ") + name);
}

std::unique_ptr<st2DBconnIt> CreateSdtObject(const QString& typeName) {
    if (typeName == QLatin1String("DBconn.DBconnItem")) {
        return std::make_unique<st2DBconnIt>();
    }
    return nullptr;
}

}  // namespace nuvrel
