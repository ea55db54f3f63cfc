#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "shell/window_protocol.h"

namespace nuvrel {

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
    // Closes the window through its close request.
    bool unloadWindow();

protected:
    // Puts the window into the main window (Form_Load runs); false without a main window.
    bool loadWindow(Qt::WindowFlags frameFlags = {});
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    // false keeps the window open.
    virtual bool Form_QueryUnload() { return true; }
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent* event) override;

private:
    void onActivated(QMdiSubWindow* activated);

    QString name_;
    QPointer<QMdiSubWindow> frame_;
    bool active_ = false;
};

}  // namespace nuvrel
