/*
 * Shows the program's message requests as Qt boxes and translates the button pressed back into a
 * MessageAnswer. The list from buttonsOf serves both directions: show adds its buttons in order,
 * then searches it for the one exec reports. The text first goes through withPathsOnOneLine, which
 * changes only how it wraps.
 */
#include "dialogs/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace nuvrel {

namespace {

// There is no default case, so a compiler can warn when an icon is added without a mapping here.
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

// The order matters: show matches the position in the list against the request's defaultButton,
// and looks for Cancel as the last element when no listed button was chosen.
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
    // A value that none of the cases names still gets a button to close the box with.
    return {{B::Ok, MessageAnswer::Ok}};
}

// A word with a folder separator is a path.
bool isPath(QStringView word) {
    return word.contains(QLatin1Char('\\')) || word.contains(QLatin1Char('/'));
}

}  // namespace

QString withPathsOnOneLine(const QString& text) {
    // The word joiner forbids a line break on either side and is not drawn.
    const QChar joiner(0x2060);
    QString shown;
    shown.reserve(text.size());
    qsizetype wordStart = 0;
    // Runs one step past the end, so that the last word is handled although no blank follows it.
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !text.at(at).isSpace()) {
            continue;
        }
        // Between two adjacent blanks the word is empty and adds nothing; the blanks themselves
        // are copied below, so spacing and line ends are kept.
        const QStringView word = QStringView(text).mid(wordStart, at - wordStart);
        if (isPath(word)) {
            // Joiners go between the characters but not around the word: the six of "c:\txt"
            // become eleven, and the line can still break at the blank before the path.
            for (qsizetype index = 0; index < word.size(); ++index) {
                if (index > 0) {
                    shown += joiner;
                }
                shown += word.at(index);
            }
        } else {
            shown += word;
        }
        if (at < text.size()) {
            shown += text.at(at);
        }
        wordStart = at + 1;
    }
    return shown;
}

MessageAnswer QtMessageBox::show(const MessageBoxRequest& request) {
    QMessageBox box(iconOf(request.icon), request.title, withPathsOnOneLine(request.text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    // Left to itself, Qt could take a message containing tags for rich text and hide part of it.
    box.setTextFormat(Qt::PlainText);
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
        // Override cursors form a stack: this one goes on top of the busy pointer and must be
        // popped exactly once, or the busy pointer would not come back.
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
