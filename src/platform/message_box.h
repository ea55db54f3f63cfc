#pragma once

#include <QString>

namespace nuvrel {

// Buttons, icons and answers keep the numbers the program's callers compare with.
enum class MessageButtons {
    Ok = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
};

enum class MessageIcon {
    None = 0,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
};

enum class MessageAnswer {
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
};

inline const QString kProgramTitle = QStringLiteral("Util Nuvrel");

struct MessageBoxRequest {
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    QString title = kProgramTitle;
    // 0-based index of the button that Enter chooses.
    int defaultButton = 0;
    // The message reports a failure, whatever its icon: a headless run writes it to stderr.
    bool isError = false;
};

// The answer of the request's default button.
MessageAnswer defaultAnswer(const MessageBoxRequest& request);

// Shows a message to the operator and answers the button chosen.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MessageAnswer show(const MessageBoxRequest& request) = 0;
};

// Headless runs: the text becomes a line on the terminal (warnings and errors on stderr,
// the rest on stdout) and the default button answers.
class ConsoleMessageBox final : public MessageBoxService {
public:
    // Where the messages that report no problem go: a command whose standard output is its
    // result sends them to stderr with the rest.
    enum class Information { ToStdout, ToStderr };

    explicit ConsoleMessageBox(Information information = Information::ToStdout)
        : information_(information) {}
    MessageAnswer show(const MessageBoxRequest& request) override;

private:
    Information information_;
};

// The request that a style number of the suite's message calls asks for: the buttons (0 to 5)
// plus the icon (16, 32, 48 or 64) plus the default button (0, 256 or 512).
MessageBoxRequest messageRequestOfStyle(const QString& text, int style);

// Shows a message through the installed service.
MessageAnswer showMessage(const QString& text, MessageIcon icon = MessageIcon::None,
                          MessageButtons buttons = MessageButtons::Ok);
// Shows a message that reports a failure, with the error icon unless another is asked for.
void showErrorMessage(const QString& text, MessageIcon icon = MessageIcon::Critical);

}  // namespace nuvrel
