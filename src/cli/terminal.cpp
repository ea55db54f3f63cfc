/*
 * Reads a password with echo off and shows progress on stderr. What depends on the system is kept
 * behind one #ifdef, and HiddenInput and TerminalProgress are written once on top of it.
 * TerminalProgress redraws a single line in place, and finished has to be called to wipe that
 * line.
 */
#include "cli/terminal.h"

#include <QtGlobal>
#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace nuvrel::cli {

namespace {

constexpr qint64 kRefreshMilliseconds = 100;
constexpr qint64 kWaitLineEveryMilliseconds = 10000;

// The only part that differs between systems: whether a stream is a terminal, and the input's
// echo switched off and back.
#ifdef Q_OS_WIN
using InputMode = DWORD;

bool isTerminal(std::FILE* stream) {
    return _isatty(_fileno(stream)) != 0;
}

bool switchEchoOff(InputMode& saved) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    return GetConsoleMode(input, &saved) != 0 &&
           SetConsoleMode(input, saved & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) != 0;
}

void restoreInput(const InputMode& saved) {
    SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), saved);
}
#else
using InputMode = termios;

bool isTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) == 1;
}

bool switchEchoOff(InputMode& saved) {
    if (tcgetattr(STDIN_FILENO, &saved) != 0) {
        return false;
    }
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH discards input not yet read, so keys typed ahead of the switch do not become part
    // of the password.
    return tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
}

void restoreInput(const InputMode& saved) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
}
#endif

// Turns terminal echo off for its lifetime.
class HiddenInput {
public:
    HiddenInput() : active_(isTerminal(stdin) && switchEchoOff(saved_)) {}
    ~HiddenInput() {
        if (active_) {
            restoreInput(saved_);
            // The Enter that ended the password was not echoed, so the cursor is moved to a new
            // line here.
            std::fputs("\n", stderr);
        }
    }
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

private:
    // Declared before active_ because members are initialised in this order: switchEchoOff fills
    // saved_ while active_ is being set, and initialising saved_ after that would wipe the saved
    // mode.
    InputMode saved_{};
    bool active_;
};

}  // namespace

QString readPasswordFromInput() {
    if (isTerminal(stdin)) {
        std::fputs("Password: ", stderr);
    }
    std::string password;
    HiddenInput hidden;
    std::getline(std::cin, password);
    return QString::fromLocal8Bit(password.c_str());
}

TerminalProgress::TerminalProgress() : enabled_(isTerminal(stderr)) {
    sinceShown_.start();
}

void TerminalProgress::rowsDone(const QString& table, long rows) {
    // The first call draws at once; later ones are skipped until 100 ms after the last drawing.
    // Calls at 0, 40 and 120 ms draw at 0 and 120.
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
    // A shorter elapsed time than at the last call means that a new wait has begun, so its first
    // line is due at once.
    if (elapsedMilliseconds < lastWaitElapsed_) {
        nextWaitLine_ = 0;
    }
    lastWaitElapsed_ = elapsedMilliseconds;
    if (elapsedMilliseconds >= nextWaitLine_) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::fflush(stderr);
        // Counted from the call that printed: calls at 0, 9000 and 12000 ms print at 0 and 12000,
        // and the next line is due from 22000.
        nextWaitLine_ = elapsedMilliseconds + kWaitLineEveryMilliseconds;
    }
}

void TerminalProgress::finished() {
    if (enabled_ && shown_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        // Lets the next rowsDone draw at once and makes a second finished do nothing.
        shown_ = false;
    }
}

}  // namespace nuvrel::cli
