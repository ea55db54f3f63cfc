#include "shell/document_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "shell/main_form.h"

namespace nuvrel {

DocumentWindow::DocumentWindow(const QString& name, QWidget* parent)
    : QWidget(parent), name_(name) {
    setObjectName(name);
}

DocumentWindow::~DocumentWindow() = default;

bool DocumentWindow::loadWindow(Qt::WindowFlags frameFlags) {
    MainForm* form = mainForm();
    if (form == nullptr) {
        return false;
    }
    if (frame_ == nullptr) {
        frame_ = form->mdiArea()->addSubWindow(this, frameFlags);
        frame_->setObjectName(name_ + QStringLiteral("Frame"));
        connect(form->mdiArea(), &QMdiArea::subWindowActivated, this, &DocumentWindow::onActivated);
        Form_Load();
    }
    return true;
}

void DocumentWindow::onActivated(QMdiSubWindow* activated) {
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

}  // namespace nuvrel
