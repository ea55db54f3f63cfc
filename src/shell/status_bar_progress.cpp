#include "shell/status_bar_progress.h"

#include <QCoreApplication>

#include "shell/main_form.h"

namespace nuvrel {

namespace {

constexpr qint64 kRefreshMilliseconds = 100;

}  // namespace

StatusBarProgress::StatusBarProgress() {
    sinceShown_.start();
}

StatusBarProgress::~StatusBarProgress() {
    if (shown_) {
        finished();
    }
}

void StatusBarProgress::rowsDone(const QString& table, long rows) {
    MainForm* form = mainForm();
    if (form == nullptr || (shown_ && sinceShown_.elapsed() < kRefreshMilliseconds)) {
        return;
    }
    form->setPanelText(1, table);
    form->setPanelText(2, QStringLiteral("%1 linhas").arg(rows));
    shown_ = true;
    sinceShown_.restart();
    // Painting only: the operator's input waits until the transfer ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StatusBarProgress::waitingForLock(const QStringList& tables, qint64 elapsedMilliseconds) {
    MainForm* form = mainForm();
    if (form == nullptr) {
        return;
    }
    form->setPanelText(1, lockWaitMessage(tables, elapsedMilliseconds));
    shown_ = true;
    sinceShown_.restart();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StatusBarProgress::finished() {
    if (MainForm* form = mainForm()) {
        form->clearPanels();
    }
    shown_ = false;
}

}  // namespace nuvrel
