/*
 * Builds message requests and hands them to the installed message box service. The console service
 * prints the text and answers at once, without waiting for anyone. Its answer is looked up in the
 * list of answers for the request's button set, at the index of the default button.
 */
#include "platform/message_box.h"

#include <array>
#include <cstdio>
#include <span>

#include "platform/platform_services.h"

namespace nuvrel {

namespace {

std::span<const MessageAnswer> answersOf(MessageButtons buttons) {
    // The lists are static because the returned span only points at them and would dangle if they
    // ended with the call.
    static constexpr std::array ok{MessageAnswer::Ok};
    static constexpr std::array okCancel{MessageAnswer::Ok, MessageAnswer::Cancel};
    static constexpr std::array abortRetryIgnore{MessageAnswer::Abort, MessageAnswer::Retry,
                                                 MessageAnswer::Ignore};
    static constexpr std::array yesNoCancel{MessageAnswer::Yes, MessageAnswer::No,
                                            MessageAnswer::Cancel};
    static constexpr std::array yesNo{MessageAnswer::Yes, MessageAnswer::No};
    static constexpr std::array retryCancel{MessageAnswer::Retry, MessageAnswer::Cancel};
    switch (buttons) {
        case MessageButtons::Ok:
            return ok;
        case MessageButtons::OkCancel:
            return okCancel;
        case MessageButtons::AbortRetryIgnore:
            return abortRetryIgnore;
        case MessageButtons::YesNoCancel:
            return yesNoCancel;
        case MessageButtons::YesNo:
            return yesNo;
        case MessageButtons::RetryCancel:
            return retryCancel;
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return ok;
}

bool isProblem(MessageIcon icon) {
    return icon == MessageIcon::Critical || icon == MessageIcon::Exclamation;
}

}  // namespace

MessageAnswer defaultAnswer(const MessageBoxRequest& request) {
    const auto answers = answersOf(request.buttons);
    // A negative index turns into a huge unsigned number, so the bound check catches it as well.
    // With YesNo, index 1 answers No, while 2 or -1 falls back to Yes.
    const auto index = static_cast<std::size_t>(request.defaultButton);
    return index < answers.size() ? answers[index] : answers.front();
}

MessageAnswer ConsoleMessageBox::show(const MessageBoxRequest& request) {
    const bool toStderr =
        request.isError || isProblem(request.icon) || information_ == Information::ToStderr;
    std::FILE* stream = toStderr ? stderr : stdout;
    // The text is an argument, not the format, so a percent sign in it prints as it stands.
    std::fprintf(stream, "%s\n", request.text.toLocal8Bit().constData());
    // Output to a pipe or file is buffered; flushing makes the line appear now and keeps stdout
    // and stderr in order.
    std::fflush(stream);
    return defaultAnswer(request);
}

// Each part has its own bits: 292 is 4 + 32 + 256, which gives YesNo, Question and default button
// 1, the No button.
MessageBoxRequest messageRequestOfStyle(const QString& text, int style) {
    constexpr int kButtonsMask = 0x7;
    constexpr int kIconMask = 0x70;
    constexpr int kDefaultButtonMask = 0x300;
    constexpr int kDefaultButtonStep = 0x100;
    MessageBoxRequest request;
    request.text = text;
    const int buttons = style & kButtonsMask;
    // The mask also lets 6 and 7 through, which name no button set; the request then keeps Ok.
    if (buttons <= static_cast<int>(MessageButtons::RetryCancel)) {
        request.buttons = static_cast<MessageButtons>(buttons);
    }
    const int icon = style & kIconMask;
    // The masked value is a multiple of 16, so up to 64 it always matches an enumerator; 80, 96
    // and 112 leave the icon at None.
    if (icon <= static_cast<int>(MessageIcon::Information)) {
        request.icon = static_cast<MessageIcon>(icon);
    }
    // Bits 0x300 give index 3, beyond the largest set of three buttons, so defaultAnswer picks the
    // first one.
    request.defaultButton = (style & kDefaultButtonMask) / kDefaultButtonStep;
    return request;
}

void showErrorMessage(const QString& text, MessageIcon icon) {
    MessageBoxRequest request;
    request.text = text;
    request.icon = icon;
    // Sends the text to stderr in a console run even when the caller chose a milder icon.
    request.isError = true;
    platformServices().messageBox().show(request);
}

MessageAnswer showMessage(const QString& text, MessageIcon icon, MessageButtons buttons) {
    MessageBoxRequest request;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    return platformServices().messageBox().show(request);
}

}  // namespace nuvrel
