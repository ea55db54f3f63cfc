#pragma once

#include "cli/terminal.h"
#include "data/access/cs_status.h"
#include "platform/message_box.h"
#include "platform/platform_services.h"

namespace nuvrel::cli {

// What a command that reaches the database sets up, for its lifetime: the program as the
// window's transfer knows it (folders, operator, name), messages and progress on the terminal,
// lock waits without a table of the command's told there too, and the data library ended on
// every way out.
class CommandSession {
public:
    explicit CommandSession(
        ConsoleMessageBox::Information information = ConsoleMessageBox::Information::ToStdout);
    ~CommandSession();
    CommandSession(const CommandSession&) = delete;
    CommandSession& operator=(const CommandSession&) = delete;

    // Opens the database of the configuration file, as the utility window does when it starts;
    // raises RuntimeError when it cannot.
    void openDatabase();
    TerminalProgress& progress() { return progress_; }
    // Whether an error was reported on the terminal since the session began.
    bool errorShown() const { return console_.errorShown(); }
    // Reports a run-time error that ended the command, after the progress line.
    void reportFailure(const QString& report);

private:
    ConsoleMessageBox console_;
    ScopedService<MessageBoxService> messages_;
    TerminalProgress progress_;
    DefaultLockWaitObserver otherWaits_;
};

}  // namespace nuvrel::cli
