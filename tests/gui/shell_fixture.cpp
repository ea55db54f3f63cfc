/*
 * Builds the shell that the window tests share and offers shortcuts for opening documents and
 * sending commands. The menu bar, the menu and toolbar definitions and the window count are
 * global, so ShellTest resets the shell's share before making its frame and again after destroying
 * it. A RecordingDocument shows its menus as a program window would and notes the commands it
 * receives.
 */
#include "gui/shell_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include "runtime/program_settings.h"
#include "shell/gx_disp.h"
#include "shell/gx_toolbar.h"
#include "shell/menu_functions.h"
#include "shell/standard_commands.h"
#include "shell/standard_menus.h"
#include "shell/window_menus.h"

namespace nuvrel::testing {

RecordingDocument::RecordingDocument(const QString& name, MenuDefinition& definition,
                                     short extraEntries, QList<WindowMenuOption> options)
    : DocumentWindow(name),
      definition_(definition),
      extraEntries_(extraEntries),
      options_(std::move(options)) {
    resize(300, 200);
}

short RecordingDocument::GXObjDsp() {
    loadWindow();
    frame()->show();
    showWindowMenus(this, windowName(), definition_, extraEntries_, options_,
                    MenuStep::FirstDisplay);
    return 0;
}

// Notes the identifier before passing it on, so a test sees it whatever the standard handler does
// with it.
void RecordingDocument::GXDspMnu(MainForm& gxForm, MenuBarRef& gxMbr, const QString& OId) {
    menuCommands.append(OId);
    GxStandardCommand(gxForm, gxMbr, OId);
}

void RecordingDocument::Form_Load() {
    AdjustWindowCount(+1);
}

void RecordingDocument::Form_Activate() {
    showWindowMenus(this, windowName(), definition_, extraEntries_, options_, MenuStep::Activation);
}

void RecordingDocument::Form_Unload() {
    // Balances the count added in Form_Load; the reference the fixture holds keeps it from falling
    // to the end of the run.
    AdjustWindowCount(-1);
}

void resetShellState() {
    programMenuBar().reset();
    currentMenuDefinition().clear();
    currentToolbarDefinition().clear();
    // The definitions are shared objects that outlive a test, so their pictures must count as not
    // loaded for the next frame.
    GXDefMenu().picturesLoaded = false;
    BBINFO().picturesLoaded = false;
    sharedToolBar().setTBar(nullptr);
}

ShellTest::ShellTest() {
    resetShellState();
    // One reference held, as start-up does, so that closing a window does not end the run.
    programSettings().openWindowCount = 1;
    form_ = std::make_unique<MainForm>();
    form_->show();
}

ShellTest::~ShellTest() {
    form_.reset();
    // Objects given to deleteLater would wait for an event loop. They are deleted here, before the
    // state they may still use is reset.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetShellState();
}

RecordingDocument* ShellTest::openDocument(const QString& name, MenuDefinition& definition,
                                           short extraEntries,
                                           const QList<WindowMenuOption>& options) {
    auto* document = new RecordingDocument(name, definition, extraEntries, options);
    document->GXObjDsp();
    // Activates the new window explicitly instead of relying on show() to do it.
    form_->mdiArea()->setActiveSubWindow(document->frame());
    return document;
}

QStringList ShellTest::barTitles() const {
    QStringList titles;
    const menu::Handle bar = menu::menuOf(form_.get());
    for (int position = 0; position < menu::menuItemCount(bar); ++position) {
        titles.append(menu::menuTitle(bar, position));
    }
    return titles;
}

QAction* ShellTest::menuItemOf(const QString& commandId) const {
    const GXMenuBar& menuBar = *programMenuBar();
    const MenuEntry& entry = menuBar.entry(menuBar.GetLevel(commandId));
    for (QAction* action : form_->findChildren<QAction*>()) {
        // The pool element under the anchor menu shares the item's command identifier.
        if (menu::commandIdOf(action) == entry.Position &&
            action->parent() != static_cast<QObject*>(form_->mnuGX())) {
            return action;
        }
    }
    return nullptr;
}

void ShellTest::chooseMenuItem(const QString& commandId) const {
    QAction* item = menuItemOf(commandId);
    // A failed ASSERT leaves this helper but not the calling test, which goes on without the
    // command.
    ASSERT_NE(item, nullptr) << "no item " << commandId.toStdString();
    item->trigger();
}

void ShellTest::clickButton(const QString& commandId) const {
    // The click handler gets a temporary action that carries nothing but the command as its object
    // name, so no such button need exist on the toolbar.
    QAction button;
    button.setObjectName(commandId);
    form_->gxtbr_ButtonClick(&button);
}

}  // namespace nuvrel::testing
