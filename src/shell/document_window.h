#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "shell/window_menus.h"
#include "shell/window_protocol.h"

class QAbstractButton;
class QKeyEvent;

namespace nuvrel {

struct MenuDefinition;

// A window of the program inside the main window: loaded into a frame of its own, told when it
// becomes active or inactive, asked before it closes.
class DocumentWindow : public QWidget, public WindowProtocol {
    Q_OBJECT

public:
    explicit DocumentWindow(const QString& name, QWidget* parent = nullptr);
    ~DocumentWindow() override;

    const QString& windowName() const { return name_; }
    // The frame inside the main window, once loaded.
    QMdiSubWindow* frame() const { return frame_; }
    bool isLoaded() const { return frame_ != nullptr; }
    // Whether its display operation has shown it.
    bool isDisplayed() const { return Displayed_; }
    // Closes the window through its close request.
    bool unloadWindow();
    // The size it was built with, which arrangements such as the cascade keep.
    QSize sizeHint() const override;

protected:
    // Puts the window into the main window (Form_Load runs); false without a main window.
    bool loadWindow(Qt::WindowFlags frameFlags = {});
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Empties the status bar's panels 1 to 3, as every document window does.
    virtual void Form_Deactivate();
    // false keeps the window open.
    virtual bool Form_QueryUnload() { return true; }
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent* event) override;

    // The close rule of the protocol windows: a closing main window clears Busy first; a close
    // goes ahead only for a displayed window that is not busy, and sets CloseRequested.
    bool protocolQueryUnload();
    // Every handler ends with this: the window unloads when a close was accepted meanwhile.
    void unloadIfRequested();
    // The refresh cycle: the window's pending value taken, then, when a refresh was requested,
    // its save (SA), refresh event and display (DS) operations; the pointer back to the arrow.
    void RefreshCycle();
    virtual void commitPendingValue() {}
    virtual void saveRecordMarker() {}
    virtual void refreshEvent() {}
    virtual void displayData() {}
    // Validates the fields from next to current − 1; false at the first invalid one, and at once
    // when a validation is already under way.
    bool validateFields(short nextToValidate, short currentField,
                        const std::function<bool(short)>& validate);
    // Records the key's Ctrl, Shift and code; true for Shift, Ctrl or Alt alone.
    bool recordKey(const QKeyEvent& key);
    // Makes this window the active one again when another document window took over.
    void reclaimActivation();

    // What the windows of the protocol share. A window names its menu definition once, then
    // builds on these steps; the system's operation names stay thin entry points over them.
    // The definition of the window's menu and toolbar, and the window's own entries in it.
    void setWindowMenu(MenuDefinition& definition, QList<WindowMenuOption> options = {});
    void setWindowMenu(MenuDefinition& definition, short extraEntries);
    // Clears the protocol's variables, as every window's initialisation (gx_Init_all) does.
    void resetProtocolState();
    // The display: variables initialised, the window loaded without control box, its pictures,
    // the previous window's menu state saved, the frame shown with this window's menus, then
    // its start-up. True when the window stays open, now displayed; the caller ends the loading.
    bool displayWindow();
    virtual void loadPictures() {}
    // The start-up operation (UP); by default the template below alone.
    virtual void startUp() { runStartUp(); }
    // The start-up template: record marker saved, the window's start event; a close asked
    // meanwhile unloads the window, else the first refresh runs.
    void runStartUp();
    virtual void startEvent() {}
    // Activation: the window's menus restored, a pending close carried out, the saved pointer.
    void protocolActivate();
    // What every unload does: no longer displayed, status panels emptied, read locks released.
    void protocolUnload();

    // The window sees every key before its controls: Shift, Ctrl or Alt alone is only recorded;
    // any other key goes to the menu's key hook, then Enter to enterKey, Esc clicks the close
    // button and F1 opens the program's help.
    void watchKeys();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter on watched; true when the window handled it.
    virtual bool enterKey(QObject* /*watched*/) { return false; }
    virtual QAbstractButton* closeButton() const { return nullptr; }

    // The window handles one event at a time: a guard holds it for its lifetime, however the
    // event ends, and tests false when another event holds it already.
    class EventGuard {
    public:
        explicit EventGuard(bool& inEvent) : inEvent_(inEvent), entered_(!inEvent) {
            inEvent_ = true;
        }
        ~EventGuard() {
            if (entered_) {
                inEvent_ = false;
            }
        }
        EventGuard(const EventGuard&) = delete;
        EventGuard& operator=(const EventGuard&) = delete;
        explicit operator bool() const { return entered_; }

    private:
        bool& inEvent_;
        bool entered_;
    };
    EventGuard enterEvent() { return EventGuard(InEvent_); }

    // The window protocol's variables.
    bool InEvent_ = false;
    bool CloseRequested_ = false;
    bool Displayed_ = false;
    bool Loading_ = false;
    bool Busy_ = false;
    bool NeedRefresh_[2] = {false, false};
    bool Refreshing_ = false;
    bool Started_ = false;
    short recordMarker_ = 0;
    bool ctrlDown_ = false;
    bool shiftDown_ = false;
    int lastKey_ = 0;

private:
    void onActivated(QMdiSubWindow* activated);
    bool handleKey(QObject* watched, const QKeyEvent& key);
    void showMenus(MenuStep step);
    // The size that shows every control whole.
    QSize controlsExtent() const;

    QString name_;
    MenuDefinition* menu_ = nullptr;
    short extraEntries_ = 0;
    QList<WindowMenuOption> menuOptions_;
    QPointer<QMdiSubWindow> frame_;
    QSize designedSize_;
    bool active_ = false;
    bool validating_ = false;
    bool unloading_ = false;
};

}  // namespace nuvrel
