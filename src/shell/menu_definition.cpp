/*
 * Builds the menu and the toolbar that a MenuDefinition describes, and remembers by name which
 * definition each was built from. A request for the menu already built only clears its options and
 * sets its count again; for the toolbar it does nothing. Any other name clears the old content,
 * records the new name and adds the entries or buttons from the definition's lists before
 * refreshing. The two names are kept apart, so the menu and the toolbar can be rebuilt
 * independently.
 */
#include "shell/menu_definition.h"

#include "shell/main_form.h"

namespace nuvrel {

QString& currentMenuDefinition() {
    static QString name;
    return name;
}

QString& currentToolbarDefinition() {
    static QString name;
    return name;
}

void buildDefinitionMenu(const MenuDefinition& definition, GXMenuBar& menuBar, MainForm& form,
                         short extraEntries) {
    const auto total = static_cast<short>(extraEntries + definition.reservedEntries);
    if (currentMenuDefinition() == definition.name) {
        menuBar.ClearOptions();
        menuBar.SetCount(total);
        return;
    }
    // A blank name means no definition has been built yet, so there is nothing to clear.
    if (!currentMenuDefinition().trimmed().isEmpty()) {
        menuBar.ClearMenu(false);
    }
    currentMenuDefinition() = definition.name;
    menuBar.setItemCount(total);
    menuBar.setItemTotal(definition.reservedEntries);
    menuBar.setTargetForm(&form);
    for (const MenuDefinitionEntry& entry : definition.entries) {
        short isPopUp = entry.kind == MenuDefinitionEntry::Kind::Popup ? GXMenuBar::kTrue : 0;
        const short isSeparator =
            entry.kind == MenuDefinitionEntry::Kind::Separator ? GXMenuBar::kTrue : 0;
        menuBar.AddMnu(entry.parent, entry.number, entry.caption, entry.id, isPopUp,
                       GXMenuBar::kTrue, GXMenuBar::kTrue, entry.checked ? GXMenuBar::kTrue : 0,
                       isSeparator, entry.shortcut);
    }
    menuBar.Refresh();
}

void buildDefinitionToolbar(MenuDefinition& definition, GXToolBar& toolBar, QToolBar* control,
                            ImageList& images) {
    if (currentToolbarDefinition() == definition.name) {
        return;
    }
    if (!currentToolbarDefinition().trimmed().isEmpty()) {
        toolBar.ClearToolBar();
    }
    currentToolbarDefinition() = definition.name;
    toolBar.setTBar(control);
    toolBar.setIList(&images);
    toolBar.setItemCount(definition.toolbarItems);
    // Separators use up an id too: a button, a separator and a button get 3, 4 and 5.
    short id = 3;
    for (const ToolbarButtonDefinition& button : definition.buttons) {
        // A local copy, so nothing done to the argument reaches the stored definition.
        QString picture = button.picture;
        const short isSeparator = button.key.isEmpty() ? GXMenuBar::kTrue : 0;
        toolBar.AddBtn(id++, button.key, button.toolTip, picture, isSeparator, 0, GXMenuBar::kTrue,
                       GXMenuBar::kTrue, 0, definition.picturesLoaded ? GXMenuBar::kTrue : 0);
    }
    toolBar.ChangeToolbar();
    toolBar.Refresh();
    // Set after the loop, so the first build passes 0 for every button and later builds pass true.
    definition.picturesLoaded = true;
}

}  // namespace nuvrel
