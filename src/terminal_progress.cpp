/*
 * Reports transfer progress on stderr. A terminal gets one line redrawn in place; other output
 * gets only the lock waits, each on its own line.
 */
#include "terminal_progress.h"

#include <unistd.h>

#include <cstdio>

namespace nuvrel {

namespace {

constexpr qint64 kRefreshMilliseconds = 100;
constexpr qint64 kWaitLineEveryMilliseconds = 10000;

}  // namespace

TerminalProgress::TerminalProgress() : enabled_(isatty(STDERR_FILENO) == 1) {
    sinceShown_.start();
}

void TerminalProgress::rowsDone(const QString& table, long rows) {
    // The first count shows at once because shown_ is still false; later ones are dropped until
    // 100 ms have passed.
    if (!enabled_ || (shown_ && sinceShown_.elapsed() < kRefreshMilliseconds)) {
        return;
    }
    std::fprintf(stderr, "\r%s: %ld linhas\033[K", qPrintable(table), rows);
    std::fflush(stderr);
    shown_ = true;
    sinceShown_.restart();
}

void TerminalProgress::waitingForLock(const QStringList& tables, qint64 elapsedMilliseconds) {
    const QString message = lockWaitMessage(tables, elapsedMilliseconds);
    if (enabled_) {
        std::fprintf(stderr, "\r%s\033[K", qPrintable(message));
        std::fflush(stderr);
        shown_ = true;
        sinceShown_.restart();
        return;
    }
    // An elapsed time that went backwards means a new wait, whose first message must not be held
    // back by the previous one's schedule.
    if (elapsedMilliseconds < lastWaitElapsed_) {
        nextWaitLine_ = 0;
    }
    lastWaitElapsed_ = elapsedMilliseconds;
    // Calls at 0, 4000 and 10000 ms print at 0 and 10000.
    if (elapsedMilliseconds >= nextWaitLine_) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::fflush(stderr);
        nextWaitLine_ = elapsedMilliseconds + kWaitLineEveryMilliseconds;
    }
}

void TerminalProgress::finished() {
    if (enabled_ && shown_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        shown_ = false;
    }
}

}  // namespace nuvrel
