#include "shell/document_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/platform_services.h"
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
        if (testAttribute(Qt::WA_Resized)) {
            designedSize_ = size();
        }
        // The operator cannot shrink the window over its controls.
        setMinimumSize(controlsExtent());
        frame_ = form->mdiArea()->addSubWindow(this, frameFlags);
        frame_->setObjectName(name_ + QStringLiteral("Frame"));
        connect(form->mdiArea(), &QMdiArea::subWindowActivated, this, &DocumentWindow::onActivated);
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
    if (activated == frame_ && frame_ != nullptr && !active_) {
        active_ = true;
        Form_Activate();
    } else if (activated != frame_ && active_) {
        active_ = false;
        Form_Deactivate();
    }
}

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
        Busy_ = false;
    }
    if (!Displayed_ || Busy_) {
        CloseRequested_ = false;
        return false;
    }
    CloseRequested_ = true;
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
    const bool wasBusy = Busy_;
    Busy_ = true;
    commitPendingValue();
    if (NeedRefresh_[0] || NeedRefresh_[1]) {
        NeedRefresh_[0] = NeedRefresh_[1] = false;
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

}  // namespace nuvrel
