/*
 * Keeps the program responsive during long work on one thread. Pending events are run once on
 * request, while a wait spins a nested event loop that either a timer or the operator's input
 * ends. Without an application object the first does nothing and the second sleeps its full time.
 */
#include "platform/event_pump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <thread>

namespace nuvrel {

namespace {

bool isOperatorInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
            return true;
        default:
            return false;
    }
}

// Ends a wait as soon as the operator presses a key or a mouse button.
class InputWatcher final : public QObject {
public:
    explicit InputWatcher(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (isOperatorInput(event->type())) {
            loop_.quit();
        }
        // The base filter answers false, so the key press or click that ends the wait still
        // reaches its target.
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

}  // namespace

void QtEventPump::processPendingEvents() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}

void QtEventPump::waitForInput(int milliseconds) {
    if (milliseconds <= 0) {
        return;
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    QEventLoop loop;
    InputWatcher watcher(loop);
    application->installEventFilter(&watcher);
    // The loop is the timer's context object: if input ends the wait first, destroying the loop
    // drops the pending shot.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    application->removeEventFilter(&watcher);
}

}  // namespace nuvrel
