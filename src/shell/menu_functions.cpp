/*
 * Keeps a handle-based menu model on top of Qt's widgets. A registry maps handles to menu bars and
 * popups, while command identifiers, flag words and popup owners are stored as dynamic properties
 * on the Qt objects themselves. The public functions turn a handle into a widget, find the entry
 * by position or by command, then read or change its QAction. Choosing an item runs the other way:
 * the action climbs through the menus that hold it to a window, which receives a CommandEvent.
 */
#include "shell/menu_functions.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace nuvrel::menu {

namespace {

constexpr char kHandleProperty[] = "nuvrelMenuHandle";
constexpr char kCommandProperty[] = "nuvrelCommandId";
constexpr char kFlagsProperty[] = "nuvrelMenuFlags";
constexpr char kOwnerProperty[] = "nuvrelMenuOwner";

// Handles start above every command identifier, so a popup's handle never names an item.
constexpr Handle kFirstHandle = 0x10000;

// The pointers are QPointers, so a menu that Qt has destroyed reads as null even while its handle
// is still listed. Both counters only go up, so no handle or identifier is given out twice.
// Identifiers start at 1, which leaves 0 to mean that an action has none.
struct Registry {
    QHash<Handle, QPointer<QWidget>> menus;
    Handle nextHandle = kFirstHandle;
    int nextCommandId = 1;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// A menu that was never registered lacks the property, and the empty value converts to 0.
Handle handleOf(const QObject* menu) {
    return menu != nullptr ? menu->property(kHandleProperty).value<Handle>() : 0;
}

// A menu that already carries a handle gets the same one back, so asking repeatedly adds no
// entries to the registry.
Handle registerMenu(QWidget* menu) {
    Handle handle = handleOf(menu);
    if (handle == 0) {
        handle = registry().nextHandle++;
        menu->setProperty(kHandleProperty, QVariant::fromValue(handle));
        registry().menus.insert(handle, menu);
    }
    return handle;
}

QWidget* widgetOf(Handle handle) {
    return handle != 0 ? registry().menus.value(handle).data() : nullptr;
}

QMenu* popupOf(Handle handle) {
    return qobject_cast<QMenu*>(widgetOf(handle));
}

// Whether the bar's window shows a maximised document window, whose icon and buttons take an
// untitled entry at each end of the bar.
bool barShowsMaximisedDocument(const QMenuBar* bar) {
    // Each step yields nullptr when the previous one fails, so a bar outside a main window, or a
    // window whose central widget is no MDI area, counts as not maximised.
    const auto* window = qobject_cast<const QMainWindow*>(bar->parentWidget());
    const auto* area =
        window != nullptr ? qobject_cast<QMdiArea*>(window->centralWidget()) : nullptr;
    const QMdiSubWindow* document = area != nullptr ? area->currentSubWindow() : nullptr;
    return document != nullptr && document->isMaximized();
}

// The menu's entries by position; nullptr for an untitled entry of a maximised document.
QList<QAction*> entriesOf(QWidget* menu) {
    // With three titles and a maximised document the list has five elements: 0 and 4 are null and
    // the titles sit at 1 to 3. Callers must therefore check elements for null.
    QList<QAction*> entries = menu->actions();
    if (const auto* bar = qobject_cast<QMenuBar*>(menu); bar != nullptr) {
        if (barShowsMaximisedDocument(bar)) {
            entries.prepend(nullptr);
            entries.append(nullptr);
        }
    }
    return entries;
}

struct Found {
    QWidget* menu = nullptr;
    QAction* action = nullptr;
    int position = -1;
};

// A popup is named by its handle and a plain item by its command identifier; handles begin at
// 0x10000 so that one number can serve for both.
bool namesEntry(const QAction* action, quintptr entry) {
    if (action->menu() != nullptr) {
        return handleOf(action->menu()) == entry;
    }
    return static_cast<quintptr>(commandIdOf(action)) == entry;
}

// Searches depth first, testing a popup itself before its contents. The result's menu is the one
// that directly holds the action, which may be a nested popup; insertMenu and deleteMenu rely on
// that to change the right widget.
Found findByCommand(QWidget* menu, quintptr entry) {
    const QList<QAction*> entries = entriesOf(menu);
    for (int position = 0; position < entries.size(); ++position) {
        QAction* action = entries.at(position);
        if (action == nullptr) {
            continue;
        }
        if (namesEntry(action, entry)) {
            return {menu, action, position};
        }
        if (action->menu() != nullptr) {
            if (Found inner = findByCommand(action->menu(), entry); inner.action != nullptr) {
                return inner;
            }
        }
    }
    return {};
}

Found findEntry(Handle handle, quintptr entry, unsigned flags) {
    QWidget* menu = widgetOf(handle);
    if (menu == nullptr) {
        return {};
    }
    if ((flags & kByPosition) == 0) {
        return findByCommand(menu, entry);
    }
    const QList<QAction*> entries = entriesOf(menu);
    // Callers that pass an int position of -1 have it wrapped to the largest unsigned value; this
    // cast turns it back into -1, which the range check rejects.
    const auto position = static_cast<qsizetype>(entry);
    if (position < 0 || position >= entries.size() || entries.at(position) == nullptr) {
        return {};
    }
    return {menu, entries.at(position), static_cast<int>(position)};
}

unsigned flagsOf(const QAction* action) {
    return action->property(kFlagsProperty).toUInt();
}

// Replaces the whole state rather than adding to it, so a caller that changes one bit must merge
// in the previous flags first.
void applyFlags(QAction* action, unsigned flags) {
    // Only state bits are kept: flags of 0x409 (by position, checked, grayed) are stored as 0x9.
    action->setProperty(kFlagsProperty, flags & (kGrayed | kDisabled | kChecked | kSeparator));
    action->setSeparator((flags & kSeparator) != 0);
    // Only a checked item carries an indicator; unchecked ones look like plain items.
    const bool checked = (flags & kChecked) != 0;
    action->setCheckable(checked);
    action->setChecked(checked);
    // Qt has a single disabled state, so either bit disables the action; the stored flags still
    // tell the two apart.
    action->setEnabled((flags & (kGrayed | kDisabled)) == 0);
}

// The window that receives the commands of an action's menu: the window of its menu bar, or
// the owner of the floating popup it is in.
QWidget* commandOwner(const QAction* action) {
    // A popup without an owner of its own passes the search on to the entry that opens it, so an
    // item two popups deep still reaches the menu bar's window. The result is nullptr when no
    // holder leads to a window.
    for (QObject* object : action->associatedObjects()) {
        if (auto* bar = qobject_cast<QMenuBar*>(object)) {
            return bar->window();
        }
        if (auto* popup = qobject_cast<QMenu*>(object)) {
            if (auto* owner =
                    qobject_cast<QWidget*>(popup->property(kOwnerProperty).value<QObject*>())) {
                return owner;
            }
            if (QWidget* owner = commandOwner(popup->menuAction())) {
                return owner;
            }
        }
    }
    return nullptr;
}

// Items whose identifier is 0 or less report nothing. The event is delivered synchronously, so it
// can live on the stack, and the receiver has finished when this returns.
void sendCommand(const QAction* action) {
    const int commandId = commandIdOf(action);
    if (QWidget* owner = commandOwner(action); owner != nullptr && commandId > 0) {
        CommandEvent event(commandId);
        QCoreApplication::sendEvent(owner, &event);
    }
}

QAction* newItem(QWidget* menu, unsigned flags, quintptr item, const QString& text) {
    // Qt would print a separator's text across it: the line alone is shown.
    auto* action = new QAction((flags & kSeparator) != 0 ? QString() : text, menu);
    setCommandId(action, static_cast<int>(item));
    applyFlags(action, flags);
    // Qt toggles a checkable action before it emits triggered, which is why the mark has to be put
    // back from the stored flags. The action is also the connection's context, so the connection
    // ends with it.
    QObject::connect(action, &QAction::triggered, action, [action] {
        // Choosing an item reports it and leaves its check mark as the program set it.
        action->setChecked((flagsOf(action) & kChecked) != 0);
        // The lambda does not touch the action after this, since the receiver may have removed the
        // item through deleteMenu, which deletes it at once.
        sendCommand(action);
    });
    return action;
}

// The entry for a popup, its title set; nullptr when item is no free popup.
QMenu* adoptPopup(QWidget* parent, quintptr item, const QString& text) {
    QMenu* popup = popupOf(item);
    if (popup == nullptr) {
        return nullptr;
    }
    // Setting the parent alone would reset the window flags and make the popup an embedded child
    // widget, so its own flags are passed along. From here the parent widget owns it.
    popup->setParent(parent, popup->windowFlags());
    popup->setTitle(text);
    return popup;
}

// A null before appends the entry. With kPopup, item is a popup handle, and a handle that finds no
// popup fails before the menu is changed.
bool addEntry(QWidget* menu, QAction* before, unsigned flags, quintptr item, const QString& text) {
    if ((flags & kPopup) != 0) {
        QMenu* popup = adoptPopup(menu, item, text);
        if (popup == nullptr) {
            return false;
        }
        // The popup's own menuAction serves as its entry; a check mark is dropped because a popup
        // entry carries none.
        applyFlags(popup->menuAction(), flags & ~kChecked);
        menu->insertAction(before, popup->menuAction());
        return true;
    }
    menu->insertAction(before, newItem(menu, flags, item, text));
    return true;
}

}  // namespace

// The type is registered with Qt on the first call and kept, so all command events share one type
// that receivers can compare against.
QEvent::Type CommandEvent::eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

int newCommandId() {
    return registry().nextCommandId++;
}

void setCommandId(QAction* action, int commandId) {
    action->setProperty(kCommandProperty, commandId);
}

int commandIdOf(const QAction* action) {
    return action->property(kCommandProperty).toInt();
}

Handle menuOf(QWidget* window) {
    auto* mainWindow = qobject_cast<QMainWindow*>(window);
    return mainWindow != nullptr ? registerMenu(mainWindow->menuBar()) : 0;
}

// The popup has no parent until addEntry adopts it; one that is never added has to be released
// with destroyMenu.
Handle createPopupMenu() {
    return registerMenu(new QMenu);
}

// Accepts popups only: the handle of a menu bar fails the cast and gives false.
bool destroyMenu(Handle menu) {
    QMenu* popup = popupOf(menu);
    if (popup == nullptr) {
        return false;
    }
    // The handle finds nothing from here on, although the widget itself lives until the event loop
    // deletes it.
    registry().menus.remove(menu);
    // The handle stays on the menu so that its parent can still remove it by that handle; its entry
    // may still be in a parent, which removes it next: the menu goes once that is done.
    popup->deleteLater();
    return true;
}

int menuItemCount(Handle menu) {
    QWidget* widget = widgetOf(menu);
    return widget != nullptr ? static_cast<int>(entriesOf(widget).size()) : -1;
}

QString menuTitle(Handle menu, int position) {
    const Found found = findEntry(menu, static_cast<quintptr>(position), kByPosition);
    return found.action != nullptr && !found.action->isSeparator() ? found.action->text()
                                                                   : QString();
}

int menuTitleLength(Handle menu, int position) {
    return static_cast<int>(menuTitle(menu, position).size());
}

Handle subMenu(Handle menu, int position) {
    const Found found = findEntry(menu, static_cast<quintptr>(position), kByPosition);
    // A menu that the window built itself gets its handle when first asked for.
    return found.action != nullptr && found.action->menu() != nullptr
               ? registerMenu(found.action->menu())
               : 0;
}

// An item that was never given an identifier yields 0, unlike the -1 for a popup or a missing
// entry.
int menuItemId(Handle menu, int position) {
    const Found found = findEntry(menu, static_cast<quintptr>(position), kByPosition);
    if (found.action == nullptr || found.action->menu() != nullptr) {
        return -1;
    }
    return commandIdOf(found.action);
}

bool insertMenu(Handle menu, int position, unsigned flags, quintptr item, const QString& text) {
    QWidget* widget = widgetOf(menu);
    if (widget == nullptr) {
        return false;
    }
    if ((flags & kByPosition) == 0) {
        // The new entry goes into whichever menu holds the one found, which may be a popup below
        // the given menu.
        const Found before = findByCommand(widget, static_cast<quintptr>(position));
        return before.action != nullptr && addEntry(before.menu, before.action, flags, item, text);
    }
    // An untitled entry at the start stands for the first real one; at the end, for the end.
    const QList<QAction*> entries = entriesOf(widget);
    QAction* before = nullptr;
    // Take null, File, Edit, null: position 0 skips to File and inserts before it, while position
    // 3 finds nothing and appends. A negative position is treated as 0.
    for (qsizetype index = std::max(position, 0); index < entries.size() && before == nullptr;
         ++index) {
        before = entries.at(index);
    }
    return addEntry(widget, before, flags, item, text);
}

bool appendMenu(Handle menu, unsigned flags, quintptr item, const QString& text) {
    QWidget* widget = widgetOf(menu);
    return widget != nullptr && addEntry(widget, nullptr, flags, item, text);
}

// The given flags replace the entry's state, so passing kByPosition alone unchecks and enables it.
// For a popup only the title and flags change and item is ignored.
bool modifyMenu(Handle menu, quintptr entry, unsigned flags, quintptr item, const QString& text) {
    const Found found = findEntry(menu, entry, flags);
    if (found.action == nullptr) {
        return false;
    }
    if (QMenu* popup = found.action->menu(); popup != nullptr) {
        popup->setTitle(text);
    } else {
        found.action->setText((flags & kSeparator) != 0 ? QString() : text);
        setCommandId(found.action, static_cast<int>(item));
    }
    applyFlags(found.action, flags & ~(kByPosition | kPopup));
    return true;
}

int menuState(Handle menu, quintptr entry, unsigned flags) {
    const Found found = findEntry(menu, entry, flags);
    if (found.action == nullptr) {
        return -1;
    }
    // applyFlags does not store kPopup, so it is derived from the action having a menu: a grayed
    // popup gives 0x11.
    return static_cast<int>(flagsOf(found.action) | (found.action->menu() != nullptr ? kPopup : 0));
}

int checkMenuItem(Handle menu, quintptr entry, unsigned flags) {
    const Found found = findEntry(menu, entry, flags);
    if (found.action == nullptr) {
        return -1;
    }
    const unsigned previous = flagsOf(found.action);
    // Only the check bit is taken from flags: a checked, grayed item (0x9) given flags without
    // kChecked becomes 0x1, and the call returns 0x8.
    applyFlags(found.action, (previous & ~kChecked) | (flags & kChecked));
    return static_cast<int>(previous & kChecked);
}

int enableMenuItem(Handle menu, quintptr entry, unsigned flags) {
    const Found found = findEntry(menu, entry, flags);
    if (found.action == nullptr) {
        return -1;
    }
    const unsigned previous = flagsOf(found.action);
    // The counterpart of checkMenuItem: the check and separator bits survive, and passing neither
    // kGrayed nor kDisabled enables the entry.
    applyFlags(found.action, (previous & ~(kGrayed | kDisabled)) | (flags & (kGrayed | kDisabled)));
    return static_cast<int>(previous & (kGrayed | kDisabled));
}

bool deleteMenu(Handle menu, quintptr entry, unsigned flags) {
    const Found found = findEntry(menu, entry, flags);
    if (found.action == nullptr) {
        return false;
    }
    found.menu->removeAction(found.action);
    // A popup's entry belongs to the popup, so the popup is released, and only once control is
    // back in the event loop; a plain item's action is deleted directly.
    if (QMenu* popup = found.action->menu(); popup != nullptr) {
        registry().menus.remove(handleOf(popup));
        popup->deleteLater();
    } else {
        delete found.action;
    }
    return true;
}

bool drawMenuBar(QWidget* window) {
    auto* mainWindow = qobject_cast<QMainWindow*>(window);
    if (mainWindow == nullptr) {
        return false;
    }
    // Only schedules a repaint; the bar is drawn when Qt next handles paint events.
    mainWindow->menuBar()->update();
    return true;
}

int trackPopupMenu(Handle menu, unsigned /*flags*/, int x, int y, QWidget* owner) {
    QMenu* popup = popupOf(menu);
    if (popup == nullptr || owner == nullptr) {
        return 0;
    }
    // Must be set before exec, because commands are sent while the popup is open and commandOwner
    // reads this property to find the receiver.
    popup->setProperty(kOwnerProperty, QVariant::fromValue<QObject*>(owner));
    popup->exec(QPoint(x, y));
    // exec blocks until the popup closes, and a command handled meanwhile may have destroyed it.
    // Looking the handle up again avoids using a stale pointer; the result is 1 even when nothing
    // was chosen.
    if (popupOf(menu) == popup) {
        popup->setProperty(kOwnerProperty, QVariant());
    }
    return 1;
}

}  // namespace nuvrel::menu
