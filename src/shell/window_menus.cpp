/*
 * Rebuilds the main window's menu bar and toolbar around one document window, and serves its keys
 * and status panels. showWindowMenus puts away the outgoing window's menu state, builds the
 * definition's menu, adds the window's own options and then makes the new window current. The
 * public functions do nothing when there is no main form.
 */
#include "shell/window_menus.h"

#include <QMenu>
#include <QToolBar>

#include "shell/gx_menu_bar.h"
#include "shell/gx_toolbar.h"
#include "shell/main_form.h"
#include "shell/menu_definition.h"

namespace nuvrel {

namespace {

void addOptions(GXMenuBar& menuBar, const QList<WindowMenuOption>& options) {
    // Numbering continues after the entries already in the bar: with 12 there, the first option
    // becomes 13. An option whose parent level is 0 is skipped and uses up no number.
    auto number = static_cast<short>(menuBar.ItemTotal() + 1);
    for (const WindowMenuOption& option : options) {
        const short parent = menuBar.GetLevel(option.parentId);
        if (parent == 0) {
            continue;
        }
        short isPopUp = 0;
        menuBar.AddMnu(parent, number++, option.caption, option.id, isPopUp, GXMenuBar::kTrue,
                       GXMenuBar::kTrue, 0, 0, QString());
    }
}

}  // namespace

void showWindowMenus(QWidget* window, const QString& name, MenuDefinition& definition,
                     short extraEntries, const QList<WindowMenuOption>& options, MenuStep step) {
    MainForm* form = mainForm();
    if (form == nullptr) {
        return;
    }
    GXMenuBar& menuBar = ensureProgramMenuBar();
    // Must run before CurrentForm is reassigned below, because the state is saved under the
    // outgoing window's name.
    menuBar.SaveStatus(menuBar.CurrentForm);
    form->gxtbr()->setVisible(true);
    form->mnuGX()->menuAction()->setVisible(true);
    buildDefinitionMenu(definition, menuBar, *form, extraEntries);
    menuBar.ClearOptions();
    addOptions(menuBar, options);
    menuBar.CurrentForm = name;
    menuBar.EventsForm = window;
    menuBar.UserForm = window;
    // Restoring waits until the definition's entries and the options are in the bar; a first
    // display keeps the state just built.
    if (step == MenuStep::Activation) {
        menuBar.LoadStatus(name);
    }
    form->setUpdatesEnabled(false);
    buildDefinitionToolbar(definition, sharedToolBar(), form->gxtbr(), form->gxImL());
    form->setUpdatesEnabled(true);
    if (step == MenuStep::Activation) {
        form->clearPanels();
    }
}

void passKeyToHook(const MenuDefinition& definition, int keyCode, Qt::KeyboardModifiers shift) {
    MainForm* form = mainForm();
    if (form == nullptr || definition.keyHook == nullptr || keyCode == Qt::Key_Shift ||
        keyCode == Qt::Key_Control || keyCode == Qt::Key_Alt) {
        return;
    }
    // The bits add up: Ctrl+Shift gives 1 | 2 = 3.
    short shiftState = 0;
    if (shift.testFlag(Qt::ShiftModifier)) {
        shiftState |= 1;
    }
    if (shift.testFlag(Qt::ControlModifier)) {
        shiftState |= 2;
    }
    if (shift.testFlag(Qt::AltModifier)) {
        shiftState |= 4;
    }
    definition.keyHook(keyCode, shiftState, *form, programMenuBar());
}

void clearStatusPanels() {
    if (MainForm* form = mainForm()) {
        form->clearPanels();
    }
}

}  // namespace nuvrel
