#pragma once

#include "cli/terminal.h"
#include "data/access/cs_status.h"
#include "platform/failure.h"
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

    // Opens the database of the configuration file, as the utility window does when it starts,
    // telling its notices on the terminal; answers the run-time error that kept it closed.
    Expected<void> openDatabase();
    TerminalProgress& progress() { return progress_; }
    // Tells a message that reports no failure (a transfer's closing message) where the
    // session's messages go.
    void tell(const QString& text, MessageIcon icon = MessageIcon::Information);

private:
    ConsoleMessageBox console_;
    ScopedService<MessageBoxService> messages_;
    TerminalProgress progress_;
    DefaultLockWaitObserver otherWaits_;
};

}  // namespace nuvrel::cli
