#include "shell/status_bar_progress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>

#include "platform/message_box.h"
#include "platform/program_language.h"
#include "shell/main_form.h"

namespace nuvrel {

namespace {

constexpr qint64 kRefreshMilliseconds = 100;
const QString kCancelled = QStringLiteral("Operação cancelada");

bool isOperatorInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
    }
}

}  // namespace

// While the work runs the frame takes only what stops it: Esc, the "Cancelar" button and a
// request to close it. Other windows, such as message boxes, work as usual.
class OperatorInterruption final : public QObject {
public:
    OperatorInterruption(StatusBarProgress& progress, MainForm& form)
        : progress_(progress), form_(&form) {
        button_ = new QPushButton(QStringLiteral("Cancelar"), form.GxStatusBar());
        button_->setObjectName(QStringLiteral("GxCancelTransfer"));
        // The focus stays where the operator left it.
        button_->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button_, &QPushButton::clicked, this,
                         [this] { progress_.requestCancel(); });
        form.GxStatusBar()->addPermanentWidget(button_);
        button_->show();
        qApp->installEventFilter(this);
    }

    ~OperatorInterruption() override {
        qApp->removeEventFilter(this);
        delete button_.data();
    }

    OperatorInterruption(const OperatorInterruption&) = delete;
    OperatorInterruption& operator=(const OperatorInterruption&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (form_ == nullptr) {
            return false;
        }
        if (watched == form_ && event->type() == QEvent::Close) {
            askToCancel();
            event->ignore();
            return true;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!isOperatorInput(event->type()) || widget == nullptr || widget->window() != form_ ||
            widget == button_) {
            return false;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // Taken as a plain key, so that no menu shortcut fires.
            event->accept();
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            progress_.requestCancel();
        }
        return true;
    }

private:
    void askToCancel() {
        if (asking_ || progress_.cancelRequested()) {
            return;
        }
        asking_ = true;
        const MessageAnswer answer = showMessage(
            QStringLiteral("Uma transferência está em andamento. Cancelá-la e fechar o programa?"),
            MessageIcon::Question, MessageButtons::YesNo);
        asking_ = false;
        if (answer == MessageAnswer::Yes) {
            progress_.requestCancel();
            progress_.requestClose();
        }
    }

    StatusBarProgress& progress_;
    QPointer<MainForm> form_;
    QPointer<QPushButton> button_;
    bool asking_ = false;
};

StatusBarProgress::StatusBarProgress(Interruption interruption) {
    sinceShown_.start();
    if (MainForm* form = mainForm(); form != nullptr && interruption == Interruption::Offered) {
        // The last run's "Operação cancelada" is not this one's.
        form->clearPanels();
        interruption_ = std::make_unique<OperatorInterruption>(*this, *form);
    }
}

StatusBarProgress::~StatusBarProgress() {
    if (shown_) {
        finished();
    }
    endInterruption();
}

void StatusBarProgress::rowsDone(const QString& table, long rows) {
    MainForm* form = mainForm();
    if (form == nullptr || (shown_ && sinceShown_.elapsed() < kRefreshMilliseconds)) {
        return;
    }
    form->setPanelText(1, table);
    form->setPanelText(2, programLocale().toString(static_cast<qlonglong>(rows)) +
                              (rows == 1 ? QStringLiteral(" linha") : QStringLiteral(" linhas")));
    shown_ = true;
    sinceShown_.restart();
    letEventsRun();
}

void StatusBarProgress::waitingForLock(const QStringList& tables, qint64 elapsedMilliseconds) {
    MainForm* form = mainForm();
    if (form == nullptr) {
        return;
    }
    form->setPanelText(1, lockWaitMessage(tables, elapsedMilliseconds));
    shown_ = true;
    sinceShown_.restart();
    letEventsRun();
}

void StatusBarProgress::finished() {
    endInterruption();
    if (MainForm* form = mainForm()) {
        form->clearPanels();
    }
    shown_ = false;
}

void StatusBarProgress::cancelled() {
    endInterruption();
    if (MainForm* form = mainForm()) {
        form->clearPanels();
        form->setPanelText(1, kCancelled);
    }
    shown_ = false;
}

void StatusBarProgress::letEventsRun() {
    if (runningEvents_) {
        return;
    }
    runningEvents_ = true;
    // Without an interruption the operator's input waits until the work ends; with one, the
    // interruption takes what the frame is sent.
    QCoreApplication::processEvents(interruption_ != nullptr ? QEventLoop::AllEvents
                                                             : QEventLoop::ExcludeUserInputEvents);
    runningEvents_ = false;
}

void StatusBarProgress::endInterruption() {
    interruption_.reset();
}

}  // namespace nuvrel
