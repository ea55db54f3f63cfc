#pragma once

#include <qnamespace.h>

#include <QList>
#include <QString>

class QWidget;

namespace nuvrel {

struct MenuDefinition;

// An entry a window adds to its definition's menu, under the popup of parentId.
struct WindowMenuOption {
    QString parentId;
    QString id;
    QString caption;
};

enum class MenuStep { FirstDisplay, Activation };

// What a document window does when it is first displayed and whenever it becomes active: the
// previous window's menu state saved, its definition built into the main window's menu bar and
// toolbar with its own options, its saved state restored on activation.
void showWindowMenus(QWidget* window, const QString& name, MenuDefinition& definition,
                     short extraEntries, const QList<WindowMenuOption>& options, MenuStep step);

// Passes a key that is not Shift, Ctrl or Alt alone to the definition's key hook.
void passKeyToHook(const MenuDefinition& definition, int keyCode, Qt::KeyboardModifiers shift);

// Empties the status bar's panels 1 to 3 of the main window.
void clearStatusPanels();

}  // namespace nuvrel
