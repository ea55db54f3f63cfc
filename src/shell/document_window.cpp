/*
 * Carries the life of a document window inside the MDI area: load, display, activation, refresh
 * and close. displayWindow resets the state, loads the frame and runs the start-up, which leads
 * through runStartUp to the first RefreshCycle. Closing always passes through closeEvent, where
 * Form_QueryUnload may refuse. Code that cannot close at once leaves CloseRequested_ set, and
 * unloadIfRequested acts on it at the end of the event. The flags Displayed_, Busy_, Refreshing_
 * and unloading_ keep these paths from running into one another.
 */
#include "shell/document_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/platform_services.h"
#include "runtime/program_settings.h"
#include "shell/form_services.h"
#include "shell/main_form.h"
#include "shell/window_menus.h"

namespace nuvrel {

DocumentWindow::DocumentWindow(const QString& name, QWidget* parent)
    : QWidget(parent), name_(name) {
    setObjectName(name);
}

DocumentWindow::~DocumentWindow() = default;

QSize DocumentWindow::sizeHint() const {
    return designedSize_.isValid() ? designedSize_ : QWidget::sizeHint();
}

// QRect::right() is x + width - 1, hence the + 1: a control at (10, 20) of 100 by 30 gives 110 by
// 50. isVisibleTo also counts controls of a window not yet shown, leaving out only those hidden on
// purpose.
QSize DocumentWindow::controlsExtent() const {
    QRect extent;
    for (const QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow() && control->isVisibleTo(this)) {
            extent |= control->geometry();
        }
    }
    return extent.isValid() ? QSize(extent.right() + 1, extent.bottom() + 1) : QSize();
}

bool DocumentWindow::loadWindow(Qt::WindowFlags frameFlags) {
    MainForm* form = mainForm();
    if (form == nullptr) {
        return false;
    }
    if (frame_ == nullptr) {
        // Read before addSubWindow, which may resize the widget. A window never resized explicitly
        // keeps its layout's size hint.
        if (testAttribute(Qt::WA_Resized)) {
            designedSize_ = size();
        }
        // The operator cannot shrink the window over its controls.
        setMinimumSize(controlsExtent());
        frame_ = form->mdiArea()->addSubWindow(this, frameFlags);
        frame_->setObjectName(name_ + QStringLiteral("Frame"));
        connect(form->mdiArea(), &QMdiArea::subWindowActivated, this, &DocumentWindow::onActivated);
        // Runs only on the first load, and after frame_ is set, because Form_Load may place the
        // window through its frame.
        Form_Load();
    }
    return true;
}

void DocumentWindow::onActivated(QMdiSubWindow* activated) {
    // The program losing the focus (a message box, another program) signals no window, then this
    // one again: the area still holds it as its current window, so nothing changed.
    if (activated == nullptr && frame_ != nullptr && frame_->mdiArea() != nullptr &&
        frame_->mdiArea()->currentSubWindow() == frame_) {
        return;
    }
    // active_ turns the area's signals into strict pairs: repeated signals for the same window do
    // not call Form_Activate or Form_Deactivate again.
    if (activated == frame_ && frame_ != nullptr && !active_) {
        active_ = true;
        Form_Activate();
    } else if (activated != frame_ && active_) {
        active_ = false;
        Form_Deactivate();
    }
}

// Closing the frame closes this widget within it, so closeEvent decides in both cases; false means
// the close was refused.
bool DocumentWindow::unloadWindow() {
    return frame_ != nullptr ? frame_->close() : close();
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    if (MainForm* form = mainForm()) {
        // Removing the frame makes the area activate another window; without this, that signal
        // would reach a window already unloading.
        disconnect(form->mdiArea(), nullptr, this, nullptr);
    }
    active_ = false;
    Form_Unload();
}

void DocumentWindow::Form_Deactivate() {
    clearStatusPanels();
}

bool DocumentWindow::protocolQueryUnload() {
    if (MainForm* form = mainForm(); form != nullptr && form->isClosing()) {
        // When the whole program is closing, a busy window must not hold it up.
        Busy_ = false;
    }
    // A window still in its start-up or in the middle of a refresh refuses to close, and the
    // request is dropped.
    if (!Displayed_ || Busy_) {
        CloseRequested_ = false;
        return false;
    }
    CloseRequested_ = true;
    // Set before the pending events run, so that an unloadIfRequested among them does not begin a
    // second unload.
    unloading_ = true;
    platformServices().eventPump().processPendingEvents();
    return true;
}

void DocumentWindow::unloadIfRequested() {
    if (CloseRequested_ && !unloading_ && isLoaded()) {
        unloadWindow();
    }
}

void DocumentWindow::RefreshCycle() {
    if (Refreshing_) {
        return;
    }
    Refreshing_ = true;
    // The earlier value is restored at the end, so a cycle run inside a busy stretch does not end
    // it.
    const bool wasBusy = Busy_;
    Busy_ = true;
    commitPendingValue();
    if (NeedRefresh_[0] || NeedRefresh_[1]) {
        // Cleared before the work, so a request made by refreshEvent itself survives for the next
        // cycle.
        NeedRefresh_[0] = NeedRefresh_[1] = false;
        // The first cycle skips saving the marker, because runStartUp has just done so.
        if (!Started_) {
            Started_ = true;
        } else {
            saveRecordMarker();
        }
        if (!CloseRequested_) {
            refreshEvent();
            displayData();
        }
    }
    Busy_ = wasBusy;
    Refreshing_ = false;
    platformServices().mousePointer().setPointer(PointerShape::Default);
}

// Checks from nextToValidate up to, but not including, currentField: 1 and 4 check 1, 2 and 3. It
// stops at the first failure, an empty range is valid, and a call made from within a check answers
// false.
bool DocumentWindow::validateFields(short nextToValidate, short currentField,
                                    const std::function<bool(short)>& validate) {
    if (validating_) {
        return false;
    }
    validating_ = true;
    bool valid = true;
    for (short field = nextToValidate; field < currentField && valid; ++field) {
        valid = validate(field);
    }
    validating_ = false;
    return valid;
}

// True means a modifier key alone, which handleKey leaves to the control.
bool DocumentWindow::recordKey(const QKeyEvent& key) {
    ctrlDown_ = key.modifiers().testFlag(Qt::ControlModifier);
    shiftDown_ = key.modifiers().testFlag(Qt::ShiftModifier);
    lastKey_ = key.key();
    return key.key() == Qt::Key_Shift || key.key() == Qt::Key_Control || key.key() == Qt::Key_Alt;
}

void DocumentWindow::reclaimActivation() {
    MainForm* form = mainForm();
    if (form != nullptr && form->activeDocument() != this && isEnabled() && frame_ != nullptr) {
        form->mdiArea()->setActiveSubWindow(frame_);
    }
}

void DocumentWindow::setWindowMenu(MenuDefinition& definition, QList<WindowMenuOption> options) {
    menu_ = &definition;
    // The count is taken before the list is moved from, which empties it.
    extraEntries_ = static_cast<short>(options.size());
    menuOptions_ = std::move(options);
}

void DocumentWindow::setWindowMenu(MenuDefinition& definition, short extraEntries) {
    menu_ = &definition;
    extraEntries_ = extraEntries;
}

void DocumentWindow::showMenus(MenuStep step) {
    if (menu_ != nullptr) {
        showWindowMenus(this, name_, *menu_, extraEntries_, menuOptions_, step);
    }
}

void DocumentWindow::resetProtocolState() {
    InEvent_ = false;
    CloseRequested_ = false;
    Displayed_ = false;
    Loading_ = false;
    Busy_ = false;
    NeedRefresh_[0] = NeedRefresh_[1] = false;
    Refreshing_ = false;
    Started_ = false;
    recordMarker_ = 0;
}

// True only when the window is up and its start-up did not close it. Loading_ stays true on return
// after a successful load; the caller clears it.
bool DocumentWindow::displayWindow() {
    gx_Init_all();
    Loading_ = true;
    // No control box, no minimise or maximise button: the window closes through its own button.
    if (!loadWindow(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint)) {
        Loading_ = false;
        return false;
    }
    loadPictures();
    if (MenuBarRef& menuBar = programMenuBar()) {
        menuBar->SaveStatus(menuBar->CurrentForm);
    }
    frame()->show();
    showMenus(MenuStep::FirstDisplay);
    // The start-up may end in a message box that closes the window.
    const QPointer<DocumentWindow> self(this);
    startUp();
    if (self == nullptr || CloseRequested_ || !isLoaded()) {
        return false;
    }
    // Set only after the start-up, so until here protocolQueryUnload refuses a close from outside.
    Displayed_ = true;
    return true;
}

void DocumentWindow::runStartUp() {
    Started_ = false;
    CloseRequested_ = false;
    saveRecordMarker();
    startEvent();
    if (CloseRequested_) {
        // protocolQueryUnload refuses a window not displayed, so the flag is raised just to let
        // this close through.
        Displayed_ = true;
        unloadWindow();
        return;
    }
    NeedRefresh_[0] = true;
    RefreshCycle();
}

void DocumentWindow::protocolActivate() {
    showMenus(MenuStep::Activation);
    unloadIfRequested();
    platformServices().mousePointer().setPointer(programSettings().savedPointer);
}

void DocumentWindow::protocolUnload() {
    Displayed_ = false;
    clearStatusPanels();
    programSettings().localDb.releaseReadLocks();
}

// Reaches nested controls too, but only those that exist now. The focused control receives keys
// first, so a filter on the window alone would miss the ones it uses up.
void DocumentWindow::watchKeys() {
    installEventFilter(this);
    for (QWidget* control : findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
}

bool DocumentWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        return handleKey(watched, *static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

// True consumes the key. Escape clicks the close button rather than closing directly, so it
// follows the same path as the mouse, and a disabled button ignores it.
bool DocumentWindow::handleKey(QObject* watched, const QKeyEvent& key) {
    if (recordKey(key)) {
        return false;
    }
    if (menu_ != nullptr) {
        passKeyToHook(*menu_, key.key(), key.modifiers());
    }
    bool handled = false;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        handled = enterKey(watched);
    } else if (key.key() == Qt::Key_Escape) {
        if (QAbstractButton* button = closeButton()) {
            button->click();
            handled = true;
        }
    } else if (key.key() == Qt::Key_F1) {
        openProgramHelp();
        handled = true;
    }
    // Last, so that a close asked for by the key's own handling happens once that handling is
    // over.
    unloadIfRequested();
    return handled;
}

}  // namespace nuvrel
