#pragma once

#include <QList>
#include <QString>

#include "shell/gx_menu_bar.h"
#include "shell/gx_toolbar.h"

class QToolBar;

namespace nuvrel {

class MainForm;

// One row of a menu definition's table. parent 0 is the menu bar itself.
struct MenuDefinitionEntry {
    enum class Kind { Popup, Item, Separator };
    short number = 0;
    short parent = 0;
    QString id;
    QString caption;
    Kind kind = Kind::Item;
    QString shortcut;
    bool checked = false;
};

// One button of a toolbar definition; an empty key is a separator.
struct ToolbarButtonDefinition {
    QString key;
    QString picture;
    QString toolTip;
};

// What a document window names to have its menu and toolbar built into the main window.
struct MenuDefinition {
    using KeyHook = void (*)(int keyCode, short shift, MainForm& form, MenuBarRef& menuBar);

    QString name;
    short reservedEntries = 0;
    short toolbarItems = 0;
    QList<MenuDefinitionEntry> entries;
    QList<ToolbarButtonDefinition> buttons;
    KeyHook keyHook = nullptr;
    // Whether the buttons' pictures are in the main window's image list already.
    bool picturesLoaded = false;
};

// The definitions whose menu and toolbar are built now; empty at start.
QString& currentMenuDefinition();
QString& currentToolbarDefinition();

void buildDefinitionMenu(const MenuDefinition& definition, GXMenuBar& menuBar, MainForm& form,
                         short extraEntries);
void buildDefinitionToolbar(MenuDefinition& definition, GXToolBar& toolBar, QToolBar* control,
                            ImageList& images);

}  // namespace nuvrel
