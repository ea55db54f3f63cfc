#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/mouse_pointer.h"
#include "shell/document_window.h"
#include "shell/main_form.h"
#include "shell/menu_definition.h"
#include "shell/window_menus.h"
#include "support/recording_services.h"
#include "support/test_machine.h"

class QAction;

namespace nuvrel::testing {

// A document window that follows the protocol with a menu definition of choice and records
// the commands it is given.
class RecordingDocument final : public DocumentWindow {
    Q_OBJECT

public:
    RecordingDocument(const QString& name, MenuDefinition& definition, short extraEntries = 0,
                      QList<WindowMenuOption> options = {});

    short GXObjDsp() override;
    void gx_Init_all() override {}
    void GXDspMnu(MainForm& gxForm, MenuBarRef& gxMbr, const QString& OId) override;
    void GXMoveMnu(short Index) override { moveCodes.append(Index); }
    void Gx_Enter_exec(short /*ValCurrCell*/) override {}

    QStringList menuCommands;
    QList<short> moveCodes;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

private:
    MenuDefinition& definition_;
    short extraEntries_;
    QList<WindowMenuOption> options_;
};

// A test machine, recorders for messages, waits, the pointer and the program's end, the
// shell's program-wide state fresh, and a shown main window.
class ShellTest : public ::testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;

    // A document window opened in the main window and made active.
    RecordingDocument* openDocument(const QString& name, MenuDefinition& definition,
                                    short extraEntries = 0,
                                    const QList<WindowMenuOption>& options = {});
    // The titles of the main window's menu bar entries, left to right.
    QStringList barTitles() const;
    // The menu item of a command in the main window's menu bar, or nullptr.
    QAction* menuItemOf(const QString& commandId) const;
    // Chooses the menu item of that command as the operator would.
    void chooseMenuItem(const QString& commandId) const;
    // Clicks a toolbar button whose key is commandId.
    void clickButton(const QString& commandId) const;

    TestMachine machine_;
    RecordingMessageBox messages_;
    RecordingEventPump pump_;
    RememberedMousePointer pointer_;
    RecordingProgramEnd end_;

private:
    ScopedService<MessageBoxService> messageService_{messages_};
    ScopedService<EventPump> pumpService_{pump_};
    ScopedService<MousePointerService> pointerService_{pointer_};
    ScopedService<ProgramEnd> endService_{end_};

protected:
    std::unique_ptr<MainForm> form_;
};

// Forgets the menu bar object and the built definitions, as at the program's start.
void resetShellState();

}  // namespace nuvrel::testing
