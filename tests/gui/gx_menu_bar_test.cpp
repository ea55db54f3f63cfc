/*
 * Checks the program's menu bar through the main window's fixture. Opening a document with a menu
 * definition fills the entry table, takes actions from a pool under mnuGX, and shows the popups on
 * the bar and the matching toolbar buttons. The tests then change entries by identifier and
 * compare the table, the pool, the bar and the toolbar, which must stay in step. Activating
 * another document window can replace the whole menu, so handles and actions taken earlier may no
 * longer be current.
 */
#include "shell/gx_menu_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

#include "gui/shell_fixture.h"
#include "shell/gx_toolbar.h"
#include "shell/menu_functions.h"
#include "shell/standard_menus.h"
#include "support/qt_printers.h"

namespace nuvrel {
namespace {

using testing::RecordingDocument;
using testing::ShellTest;

class MenuBar : public ShellTest {
protected:
    GXMenuBar& menuBar() { return *programMenuBar(); }

    // Gives the toolbar in order as object names, with "|" for a separator, so that one list
    // comparison covers both content and grouping.
    QStringList toolbarKeys() const {
        QStringList keys;
        for (QAction* action : form_->gxtbr()->actions()) {
            keys.append(action->isSeparator() ? QStringLiteral("|") : action->objectName());
        }
        return keys;
    }
};

TEST_F(MenuBar, BuildsTheStandardMenuBeforeTheAnchor) {
    openDocument("UUTILNUVREL", GXDefMenu());
    EXPECT_EQ(barTitles(), QStringList({"&Arquivo", "&Editar", "&Visualizar", "&Ações", "&Janela",
                                        "&Ajuda", " "}));
    const QStringList ids = {"Gx_file", "Gx_edit", "Gx_view", "Gx_actions", "Gx_window", "Gx_help"};
    for (int position = 0; position < ids.size(); ++position) {
        // GetLevel turns an identifier into the index in the entry table, and Position is the
        // popup's place on the bar, counted from 0. The anchor, titled with a single space, stays
        // behind the six popups.
        EXPECT_EQ(menuBar().entry(menuBar().GetLevel(ids[position])).Position, position);
    }
    ASSERT_NE(menuItemOf("Gx_copy"), nullptr);
    EXPECT_EQ(menuItemOf("Gx_copy")->text(), "&Copiar\tCtrl+C");
    EXPECT_EQ(menuItemOf("Gx_paste")->text(), "&Incolla\tCtrl+V");
    EXPECT_TRUE(menuItemOf("Gx_toolbar")->isChecked());
    EXPECT_TRUE(menuItemOf("Gx_statusbar")->isChecked());
    EXPECT_FALSE(menuItemOf("Gx_copy")->isChecked());
    // Pool indexes start at 0 and run to 24 for the last item, so 25 actions exist and 25 is the
    // next free index. Popups take none of them.
    EXPECT_EQ(menuBar().entry(menuBar().GetLevel("Gx_close")).ControlIndex, 0);
    EXPECT_EQ(menuBar().entry(menuBar().GetLevel("Gx_about")).ControlIndex, 24);
    EXPECT_EQ(menuBar().nextPoolIndex(), 25);
    EXPECT_EQ(form_->mnuGX()->actions().size(), 25);
    EXPECT_EQ(menuBar().GXMnuId(6), "Gx_sep");
    EXPECT_EQ(menuBar().GXMnuId(7), "Gx_selectall");
    EXPECT_EQ(menuBar().GXMnuId(25), "") << "a pool index no entry uses";
    EXPECT_EQ(toolbarKeys(), QStringList({"gxgrip0", "gxgrip1", "gxgrip2", "Gx_cut", "Gx_copy",
                                          "Gx_paste", "|", "Gx_refresh", "|", "Gx_help"}));
}

TEST_F(MenuBar, KeepsAnEntryThatIsAddedTwice) {
    openDocument("UUTILNUVREL", GXDefMenu());
    short isPopUp = 0;
    // Index 8 already belongs to Gx_delete. The call must leave that entry alone and take no
    // action from the pool, or the pool count would drift from the entries in use.
    menuBar().AddMnu(4, 8, "Outro", "Gx_other", isPopUp, -1, -1, 0, 0, "");
    EXPECT_EQ(menuBar().entry(8).GXId, "Gx_delete");
    EXPECT_EQ(menuItemOf("Gx_delete")->text(), "&Apagar");
    EXPECT_EQ(menuBar().nextPoolIndex(), 25);
}

TEST_F(MenuBar, ClearOptionsRemovesOnlyTheWindowsOwnEntries) {
    // The window's own two entries follow the standard ones, at 33 and 34. Only Calc finds its
    // parent popup and takes a pool action, which moves the next index from 25 to 26.
    openDocument("UUTILNUVREL", GXDefMenu(), 2,
                 {{"Gx_actions", "Calc", "&Calcular"}, {"Gx_nowhere", "Lost", "Perdida"}});
    ASSERT_EQ(menuBar().ItemCount(), 34);
    EXPECT_EQ(menuBar().entry(33).GXId, "Calc");
    EXPECT_EQ(menuBar().entry(34).State, 0) << "no popup has the parent's identifier";
    EXPECT_EQ(menuBar().nextPoolIndex(), 26);

    // Clearing gives Calc's action back, so the next index returns to 25, and the standard entries
    // stay created.
    menuBar().ClearOptions();
    EXPECT_EQ(menuBar().entry(33).State, 0);
    EXPECT_EQ(menuBar().nextPoolIndex(), 25);
    EXPECT_EQ(form_->mnuGX()->actions().size(), 25);
    EXPECT_EQ(menuBar().entry(31).State, GXMenuBar::kCreated);
    EXPECT_EQ(barTitles().size(), 7);
}

TEST_F(MenuBar, SavesAndRestoresAWindowsMenuState) {
    openDocument("UUTILNUVREL", GXDefMenu());
    // Here 0 disables an entry and -1 enables it.
    menuBar().Enable("Gx_delete", 0);
    menuBar().SetCaption("Gx_close", "&Encerrar");
    menuBar().SaveStatus("UUTILNUVREL");
    // Both properties are changed after the save, so the checks below can pass only if LoadStatus
    // really puts the saved values back.
    menuBar().Enable("Gx_delete", -1);
    menuBar().SetCaption("Gx_close", "&Fechar");
    EXPECT_TRUE(menuItemOf("Gx_delete")->isEnabled());

    menuBar().LoadStatus("UUTILNUVREL");
    EXPECT_FALSE(menuItemOf("Gx_delete")->isEnabled());
    EXPECT_EQ(menuItemOf("Gx_close")->text(), "&Encerrar");
    EXPECT_TRUE(messages_.shown().isEmpty());
}

TEST_F(MenuBar, ReportsSavedEntriesThatNoLongerMatch) {
    openDocument("UUTILNUVREL", GXDefMenu());
    menuBar().SaveStatus("UUTILNUVREL");
    // Another definition in place: every entry differs from the saved one.
    openDocument("WGXABOUT", BBINFO());
    menuBar().LoadStatus("UUTILNUVREL");
    // Exactly three messages are expected, which is far fewer than the entries of the standard
    // menu.
    EXPECT_EQ(messages_.texts().count("Menu Bar exception: No matching data"), 3);
}

TEST_F(MenuBar, AMaximisedWindowsUntitledEntriesAreCountedWhereTheBarIsAddressedByPosition) {
    RecordingDocument* document = openDocument("UUTILNUVREL", GXDefMenu());
    menuBar().SaveStatus("UUTILNUVREL");
    // Maximising puts an untitled entry at each end of the bar. &Arquivo moves from position 0 to
    // 1 and the anchor from 6 to 7, which are the bounds LastMenu must report.
    document->frame()->showMaximized();
    EXPECT_EQ(barTitles(), QStringList({"", "&Arquivo", "&Editar", "&Visualizar", "&Ações",
                                        "&Janela", "&Ajuda", " ", ""}));
    qint32 first = 0;
    qint32 last = 0;
    menuBar().LastMenu(first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 7);

    menuBar().Enable("Gx_file", 0);
    menuBar().SetCaption("Gx_edit", "&Edição");
    const QStringList titles = barTitles();
    EXPECT_EQ(titles[2], "&Edição");
    const menu::Handle bar = menu::menuOf(form_.get());
    // The state is a set of bits, so the grayed bit is masked out before it is compared. Position
    // 1 is the File popup only because the untitled entry holds position 0.
    EXPECT_EQ(menu::menuState(bar, 1, menu::kByPosition) & menu::kGrayed, menu::kGrayed)
        << "the popup itself, not the window's icon";

    // Undoing both changes leaves Gx_delete as the only entry altered between the save and the
    // load that follow.
    menuBar().Enable("Gx_file", -1);
    menuBar().SetCaption("Gx_edit", "&Editar");
    menuBar().Enable("Gx_delete", 0);
    menuBar().SaveStatus("UUTILNUVREL");
    menuBar().Enable("Gx_delete", -1);
    menuBar().LoadStatus("UUTILNUVREL");
    EXPECT_TRUE(menuItemOf("Gx_delete")->isEnabled()) << "nothing restored while maximised";
}

TEST_F(MenuBar, TheAboutMenuReplacesTheStandardOneAndBack) {
    RecordingDocument* utility = openDocument("UUTILNUVREL", GXDefMenu());
    const menu::Handle filePopup = menuBar().GetHandle("Gx_file");
    openDocument("WGXABOUT", BBINFO(), 2);
    EXPECT_EQ(barTitles(), QStringList({"Info", " "}));
    // The pool starts again from 0 for the new definition, as the standard menu's actions have
    // been given back.
    EXPECT_EQ(menuBar().entry(3).ControlIndex, 0);
    EXPECT_EQ(menuItemOf("Gx_about")->text(), "&Sobre");
    // The grips and separators stay on the toolbar when the buttons have no entry in the menu.
    EXPECT_EQ(toolbarKeys(), QStringList({"gxgrip0", "gxgrip1", "gxgrip2", "|", "|"}));

    form_->mdiArea()->setActiveSubWindow(utility->frame());
    EXPECT_EQ(barTitles().size(), 7);
    // Three grips, five buttons and two separators are back.
    EXPECT_EQ(toolbarKeys().size(), 10);
    EXPECT_NE(menuBar().GetHandle("Gx_file"), filePopup) << "rebuilt";
}

TEST_F(MenuBar, OpensAPopupAsAFloatingMenuAtTheTwipsGiven) {
    openDocument("UUTILNUVREL", GXDefMenu());
    QString shownTitle;
    QPoint shownAt;
    // Must be queued before showPopup, which does not return until the popup closes. The callback
    // runs inside that call, so the locals it captures by reference are still alive.
    QTimer::singleShot(0, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shownTitle = popup->title();
            shownAt = popup->pos();
            popup->close();
        }
    });
    // At 15 twips to the pixel, 1522.5 gives 101.5 and 3000 gives 200.
    menuBar().showPopup("Gx_edit", 1522.5, 3000);
    EXPECT_EQ(shownTitle, "&Editar");
    EXPECT_EQ(shownAt, QPoint(102, 200)) << "101.5 pixels round to the even neighbour";
    menuBar().showPopup("Gx_copy", 0, 0);
    EXPECT_TRUE(messages_.shown().isEmpty()) << "an item is no popup: nothing opens";
}

TEST_F(MenuBar, ActivatingAWindowOfTheSameDefinitionKeepsTheMenu) {
    RecordingDocument* first = openDocument("UUTILNUVREL", GXDefMenu());
    const menu::Handle filePopup = menuBar().GetHandle("Gx_file");
    QAction* copy = menuItemOf("Gx_copy");
    openDocument("OTHER", GXDefMenu());
    form_->mdiArea()->setActiveSubWindow(first->frame());
    // Equal handles and action pointers show that the menu was kept and not rebuilt with the same
    // texts. Only CurrentForm follows the active window.
    EXPECT_EQ(menuBar().GetHandle("Gx_file"), filePopup);
    EXPECT_EQ(menuItemOf("Gx_copy"), copy);
    EXPECT_EQ(menuBar().CurrentForm, "UUTILNUVREL");
}

}  // namespace
}  // namespace nuvrel
