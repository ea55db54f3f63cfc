#include "shell/stand_in_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/platform_services.h"
#include "runtime/program_settings.h"
#include "shell/form_services.h"
#include "shell/gx_disp.h"
#include "shell/main_form.h"
#include "shell/standard_commands.h"
#include "shell/standard_menus.h"
#include "shell/window_menus.h"

namespace nuvrel {

StandInWindow::StandInWindow() : DocumentWindow(QStringLiteral("UUTILNUVREL")) {
    setWindowTitle(QStringLiteral("Util Nuvrel"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("A transferência das tabelas DSER, GOBJ e FMSG abre nesta janela."), this);
    auto* note = new QLineEdit(this);
    note->setObjectName(QStringLiteral("note"));
    note->setPlaceholderText(QStringLiteral("Anotação"));
    layout->addWidget(text);
    layout->addWidget(note);
    layout->addStretch();
}

StandInWindow* StandInWindow::instance() {
    static QPointer<StandInWindow> window;
    if (window == nullptr) {
        window = new StandInWindow;
    }
    return window;
}

short StandInWindow::GXObjDsp() {
    if (displayed_) {
        return 0;
    }
    if (!loadWindow()) {
        return 0;
    }
    MenuBarRef& menuBar = programMenuBar();
    if (menuBar) {
        menuBar->SaveStatus(menuBar->CurrentForm);
    }
    frame()->show();
    showWindowMenus(this, windowName(), GXDefMenu(), 0, {}, MenuStep::FirstDisplay);
    displayed_ = true;
    platformServices().eventPump().processPendingEvents();
    return 0;
}

void StandInWindow::Form_Load() {
    GxFormGeometry(this, 45, 315, 11775, 4950);
    GxCenterForm(frame(), mainForm());
    AdjustWindowCount(+1);
}

void StandInWindow::Form_Activate() {
    showWindowMenus(this, windowName(), GXDefMenu(), 0, {}, MenuStep::Activation);
    platformServices().mousePointer().setPointer(programSettings().savedPointer);
}

void StandInWindow::Form_Deactivate() {
    clearStatusPanels();
}

void StandInWindow::Form_Unload() {
    displayed_ = false;
    clearStatusPanels();
    AdjustWindowCount(-1);
}

void StandInWindow::GXDspMnu(MainForm& gxForm, MenuBarRef& gxMbr, const QString& OId) {
    GxStandardCommand(gxForm, gxMbr, OId);
}

void StandInWindow::GXMoveMnu(short /*Index*/) {}

void StandInWindow::keyPressEvent(QKeyEvent* event) {
    passKeyToHook(GXDefMenu(), event->key(), event->modifiers());
    if (event->key() == Qt::Key_Escape) {
        unloadWindow();
    } else if (event->key() == Qt::Key_F1) {
        openProgramHelp();
    } else {
        DocumentWindow::keyPressEvent(event);
    }
}

}  // namespace nuvrel
