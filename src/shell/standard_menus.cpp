#include "shell/standard_menus.h"

#include "shell/main_form.h"
#include "shell/window_protocol.h"

namespace nuvrel {

namespace {

using Kind = MenuDefinitionEntry::Kind;

MenuDefinitionEntry popup(short number, const char* id, const QString& caption) {
    return {number, 0, QString::fromLatin1(id), caption, Kind::Popup, {}, false};
}

MenuDefinitionEntry item(short number, short parent, const char* id, const QString& caption,
                         const QString& shortcut = {}, bool checked = false) {
    return {number, parent, QString::fromLatin1(id), caption, Kind::Item, shortcut, checked};
}

MenuDefinitionEntry separator(short number, short parent) {
    return {number, parent, QStringLiteral("Gx_sep"), QStringLiteral("-"), Kind::Separator,
            {},     false};
}

void ignoreKeys(int /*keyCode*/, short /*shift*/, MainForm& /*form*/, MenuBarRef& /*menuBar*/) {}

// Binds no key: the active window gets an empty command, which it ignores.
void passEmptyCommand(int /*keyCode*/, short /*shift*/, MainForm& form, MenuBarRef& menuBar) {
    if (auto* window = dynamic_cast<WindowProtocol*>(form.activeDocument())) {
        window->GXDspMnu(form, menuBar, QString());
    }
}

MenuDefinition makeStandardMenu() {
    MenuDefinition definition;
    definition.name = QStringLiteral("GXDefMenu");
    definition.reservedEntries = 32;
    definition.toolbarItems = 9;
    definition.keyHook = ignoreKeys;
    definition.entries = {
        popup(1, "Gx_file", QStringLiteral("&Arquivo")),
        popup(4, "Gx_edit", QStringLiteral("&Editar")),
        popup(11, "Gx_view", QStringLiteral("&Visualizar")),
        popup(12, "Gx_actions", QStringLiteral("&Ações")),
        popup(24, "Gx_window", QStringLiteral("&Janela")),
        popup(27, "Gx_help", QStringLiteral("&Ajuda")),
        item(2, 1, "Gx_close", QStringLiteral("&Fechar")),
        item(3, 1, "Gx_exit", QStringLiteral("&Sair")),
        item(5, 4, "Gx_cut", QStringLiteral("Recor&tar"), QStringLiteral("Ctrl+X")),
        item(6, 4, "Gx_copy", QStringLiteral("&Copiar"), QStringLiteral("Ctrl+C")),
        item(7, 4, "Gx_paste", QStringLiteral("&Incolla"), QStringLiteral("Ctrl+V")),
        item(8, 4, "Gx_delete", QStringLiteral("&Apagar")),
        separator(9, 4),
        item(10, 4, "Gx_selectall", QStringLiteral("Selecionar &Tudo")),
        item(13, 11, "Gx_prev", QStringLiteral("&Anterior")),
        item(14, 11, "Gx_next", QStringLiteral("A&vançar")),
        item(15, 11, "Gx_first", QStringLiteral("&Primeiro")),
        item(16, 11, "Gx_last", QStringLiteral("&Último")),
        separator(17, 11),
        item(18, 11, "Gx_toolbar", QStringLiteral("&Barra de Ferramentas"), {}, true),
        item(19, 11, "Gx_statusbar", QStringLiteral("&Barra de Status"), {}, true),
        item(20, 12, "Gx_confirm", QStringLiteral("Confer&ma")),
        item(21, 12, "Gx_select", QStringLiteral("&Selecionar")),
        item(22, 12, "Gx_refresh", QStringLiteral("&Renovar")),
        item(23, 12, "Gx_delrec", QStringLiteral("&Eliminar Registro")),
        item(25, 24, "Gx_cascade", QStringLiteral("&Cascata")),
        item(26, 24, "Gx_arrange", QStringLiteral("Organizar &Ícones")),
        item(28, 27, "Gx_index", QStringLiteral("&Conteúdo")),
        item(29, 27, "Gx_search", QStringLiteral("&Procurar...")),
        separator(30, 27),
        item(31, 27, "Gx_about", QStringLiteral("&Sobre")),
    };
    definition.buttons = {
        {QStringLiteral("Gx_cut"), QStringLiteral("Cut.bmp"), QStringLiteral("Recor&tar")},
        {QStringLiteral("Gx_copy"), QStringLiteral("Copy.bmp"), QStringLiteral("&Copiar")},
        {QStringLiteral("Gx_paste"), QStringLiteral("Paste.bmp"), QStringLiteral("&Incolla")},
        {},
        {QStringLiteral("Gx_refresh"), QStringLiteral("Paint.bmp"), QStringLiteral("&Renovar")},
        {},
        {QStringLiteral("Gx_help"), QStringLiteral("Help.bmp"), QStringLiteral("&Ajuda")},
    };
    return definition;
}

MenuDefinition makeAboutMenu() {
    MenuDefinition definition;
    definition.name = QStringLiteral("BBINFO");
    definition.reservedEntries = 3;
    definition.toolbarItems = 3;
    definition.keyHook = passEmptyCommand;
    definition.entries = {
        popup(2, "Gx_help", QStringLiteral("Info")),
        item(3, 2, "Gx_about", QStringLiteral("&Sobre")),
    };
    definition.buttons = {{}, {}};
    return definition;
}

}  // namespace

MenuDefinition& GXDefMenu() {
    static MenuDefinition definition = makeStandardMenu();
    return definition;
}

MenuDefinition& BBINFO() {
    static MenuDefinition definition = makeAboutMenu();
    return definition;
}

}  // namespace nuvrel
