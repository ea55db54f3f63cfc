#pragma once

#include <QEvent>
#include <QString>
#include <QtGlobal>

class QAction;
class QWidget;

namespace nuvrel::menu {

// Menus addressed by handles, their entries by position or by command identifier, and their
// states as flag words: the model the menu bar object is written against, kept on Qt's menu bar,
// menus and actions. A window's menu bar counts the untitled entries that a maximised document
// window adds (its window-menu icon first, its window buttons last).
using Handle = quintptr;

inline constexpr unsigned kByCommand = 0x0;
inline constexpr unsigned kGrayed = 0x1;
inline constexpr unsigned kDisabled = 0x2;
inline constexpr unsigned kChecked = 0x8;
inline constexpr unsigned kPopup = 0x10;
inline constexpr unsigned kByPosition = 0x400;
inline constexpr unsigned kSeparator = 0x800;
// Tracking a floating popup with the right button as well.
inline constexpr unsigned kRightButton = 0x2;

// Sent to the window that owns a menu when one of its items with a command identifier is chosen.
class CommandEvent final : public QEvent {
public:
    static QEvent::Type eventType();
    explicit CommandEvent(int commandId) : QEvent(eventType()), commandId_(commandId) {}
    int commandId() const { return commandId_; }

private:
    int commandId_;
};

// A command identifier no other item of the program uses.
int newCommandId();
// Gives an action the command identifier that a choice of it reports.
void setCommandId(QAction* action, int commandId);
int commandIdOf(const QAction* action);

// The menu bar of a main window (created when it has none); 0 for other widgets.
Handle menuOf(QWidget* window);
Handle createPopupMenu();
bool destroyMenu(Handle menu);

// Number of entries; -1 for an unknown handle.
int menuItemCount(Handle menu);
// Length of the entry's title, 0 for an untitled entry or none.
int menuTitleLength(Handle menu, int position);
QString menuTitle(Handle menu, int position);
// The popup at that position, else 0.
Handle subMenu(Handle menu, int position);
// The command identifier of the item at that position; -1 for a popup or no entry.
int menuItemId(Handle menu, int position);

// item is the command identifier (or the popup handle for kPopup) of the new entry.
bool insertMenu(Handle menu, int position, unsigned flags, quintptr item, const QString& text);
bool appendMenu(Handle menu, unsigned flags, quintptr item, const QString& text);
// Entry by position (kByPosition) or by command identifier, searched in sub-popups too.
bool modifyMenu(Handle menu, quintptr entry, unsigned flags, quintptr item, const QString& text);
// The entry's flags; -1 when there is no such entry.
int menuState(Handle menu, quintptr entry, unsigned flags);
// The previous check or enable state; -1 when there is no such entry.
int checkMenuItem(Handle menu, quintptr entry, unsigned flags);
int enableMenuItem(Handle menu, quintptr entry, unsigned flags);
bool deleteMenu(Handle menu, quintptr entry, unsigned flags);
bool drawMenuBar(QWidget* window);
// Opens the popup at x, y (screen pixels); a chosen item is sent to owner. Non-zero on success.
int trackPopupMenu(Handle menu, unsigned flags, int x, int y, QWidget* owner);

}  // namespace nuvrel::menu
