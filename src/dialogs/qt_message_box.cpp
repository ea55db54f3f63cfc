#include "dialogs/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace nuvrel {

namespace {

QMessageBox::Icon iconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

std::vector<std::pair<QMessageBox::StandardButton, MessageAnswer>> buttonsOf(
    MessageButtons buttons) {
    using B = QMessageBox;
    switch (buttons) {
        case MessageButtons::Ok:
            return {{B::Ok, MessageAnswer::Ok}};
        case MessageButtons::OkCancel:
            return {{B::Ok, MessageAnswer::Ok}, {B::Cancel, MessageAnswer::Cancel}};
        case MessageButtons::AbortRetryIgnore:
            return {{B::Abort, MessageAnswer::Abort},
                    {B::Retry, MessageAnswer::Retry},
                    {B::Ignore, MessageAnswer::Ignore}};
        case MessageButtons::YesNoCancel:
            return {{B::Yes, MessageAnswer::Yes},
                    {B::No, MessageAnswer::No},
                    {B::Cancel, MessageAnswer::Cancel}};
        case MessageButtons::YesNo:
            return {{B::Yes, MessageAnswer::Yes}, {B::No, MessageAnswer::No}};
        case MessageButtons::RetryCancel:
            return {{B::Retry, MessageAnswer::Retry}, {B::Cancel, MessageAnswer::Cancel}};
    }
    return {{B::Ok, MessageAnswer::Ok}};
}

}  // namespace

MessageAnswer QtMessageBox::show(const MessageBoxRequest& request) {
    QMessageBox box(iconOf(request.icon), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const auto buttons = buttonsOf(request.buttons);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* button = box.addButton(buttons[i].first);
        if (static_cast<int>(i) == request.defaultButton) {
            box.setDefaultButton(button);
        }
    }
    // A box shown during a long operation is answered with the ordinary pointer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    if (busy) {
        QApplication::restoreOverrideCursor();
    }
    for (const auto& [button, answer] : buttons) {
        if (button == chosen) {
            return answer;
        }
    }
    // Closed with Esc or the title bar: the box's escape answer, else its default.
    return buttons.size() > 1 && buttons.back().second == MessageAnswer::Cancel
               ? MessageAnswer::Cancel
               : defaultAnswer(request);
}

}  // namespace nuvrel
