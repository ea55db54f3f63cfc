/*
 * Drives a real MainForm through its menus, its toolbar and mouse and focus events, then checks
 * what the shell did. Commands enter through chooseMenuItem, which triggers a menu action, or
 * clickButton, which calls the toolbar's click handler. Results are read from the lists a
 * RecordingDocument keeps, from the recorded messages, and from the widgets themselves. Menu
 * entries are looked up in the shared program menu bar, so a document has to be opened before a
 * test uses that bar. DockPosition alone is tested without a frame.
 */
#include "shell/main_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <functional>

#include "gui/shell_fixture.h"
#include "shell/gx_menu_bar.h"
#include "shell/menu_functions.h"
#include "shell/standard_menus.h"
#include "support/qt_printers.h"

namespace nuvrel {
namespace {

using testing::RecordingDocument;
using testing::ShellTest;

// Adds nothing to ShellTest; it gives the tests their suite name. Each test gets its own frame,
// with the shared menu and toolbar state reset before and after.
class Frame : public ShellTest {};

TEST_F(Frame, RoutesStandardCommandsWhateverTheirCaseAndOthersToTheWindow) {
    RecordingDocument* document = openDocument("UUTILNUVREL", GXDefMenu());
    // Gx_refresh yields move code 4 and Gx_confirm yields 7. The lower-case gx_refresh still
    // counts as a standard command, so it is kept from the document's GXDspMnu, yet it adds no
    // code. Calcular is no standard command and is the one identifier the document records.
    clickButton("Gx_refresh");
    chooseMenuItem("Gx_confirm");
    clickButton("gx_refresh");
    clickButton("Calcular");
    EXPECT_EQ(document->moveCodes, QList<short>({4, 7}))
        << "gx_refresh goes to the standard handler, which knows only Gx_refresh";
    EXPECT_EQ(document->menuCommands, QStringList({"Calcular"}));
    EXPECT_TRUE(messages_.shown().isEmpty());
}

TEST_F(Frame, SaysNotAvailableWhenTheWindowHasNoProtocol) {
    // A bare QLineEdit is not a DocumentWindow, so the active window cannot take a command. The
    // program's own command and the standard one each produce the message, hence two equal texts.
    form_->addDocument(new QLineEdit)->show();
    clickButton("Calcular");
    clickButton("Gx_refresh");
    EXPECT_EQ(messages_.texts(), QStringList({"Não disponível", "Não disponível"}));
}

TEST_F(Frame, IgnoresCommandsWithoutADocumentWindow) {
    // With no window open at all the commands are dropped silently, unlike a window that cannot
    // answer them, which brings up a message.
    clickButton("Calcular");
    clickButton("Gx_confirm");
    EXPECT_TRUE(messages_.shown().isEmpty());
}

TEST_F(Frame, ToolbarAndStatusBarToggleWithTheirCheckMarks) {
    openDocument("UUTILNUVREL", GXDefMenu());
    GXMenuBar& menuBar = *programMenuBar();
    chooseMenuItem("Gx_toolbar");
    // isHidden tells whether the bar itself was hidden, whatever the visibility of its parent. The
    // menu entry must follow it: IsChecked is 0 when hidden and -1, not 1, when shown.
    EXPECT_TRUE(form_->gxtbr()->isHidden());
    EXPECT_EQ(menuBar.entry(menuBar.GetLevel("Gx_toolbar")).IsChecked, 0);
    chooseMenuItem("Gx_toolbar");
    EXPECT_FALSE(form_->gxtbr()->isHidden());
    EXPECT_EQ(menuBar.entry(menuBar.GetLevel("Gx_toolbar")).IsChecked, -1);

    chooseMenuItem("Gx_statusbar");
    EXPECT_TRUE(form_->GxStatusBar()->isHidden());
    const MenuEntry& status = menuBar.entry(menuBar.GetLevel("Gx_statusbar"));
    EXPECT_EQ(status.IsChecked, 0);
    // Checks the real menu item as well as the stored entry, as the two could drift apart.
    // Position serves here as a command identifier, which is why the lookup uses kByCommand.
    EXPECT_EQ(
        menu::menuState(status.ParentHandle, status.Position, menu::kByCommand) & menu::kChecked,
        0u);
}

TEST_F(Frame, ClipboardCommandsActOnTheFocusedTextBox) {
    RecordingDocument* document = openDocument("UUTILNUVREL", GXDefMenu());
    auto* box = new QLineEdit("tabela DSER", document);
    box->show();
    box->setFocus();
    // "tabela " takes positions 0 to 6, so 4 characters from 7 on select "DSER". After the cut the
    // cursor stands at 7, and the two pastes follow each other there.
    box->setSelection(7, 4);
    chooseMenuItem("Gx_cut");
    EXPECT_EQ(QApplication::clipboard()->text(), "DSER");
    EXPECT_EQ(box->text(), "tabela ");
    clickButton("Gx_paste");
    clickButton("Gx_paste");
    EXPECT_EQ(box->text(), "tabela DSERDSER");
    // The selection made here is what Gx_delete removes next; without it the delete would not
    // empty the box.
    chooseMenuItem("Gx_selectall");
    EXPECT_EQ(box->selectedText(), "tabela DSERDSER");
    chooseMenuItem("Gx_delete");
    EXPECT_EQ(box->text(), "");
}

TEST(DockPosition, PrefersTheTopAndBottomEdges) {
    struct Case {
        double x, y;
        int expected;
    };
    // The area is 10000 wide and 8000 high, and the edge cases lie 1999 from an edge: y = 6001
    // leaves 1999 below, x = 8001 leaves 1999 to the right. (100, 100) and (100, 7000) are near
    // two edges at once and show that top and bottom win over left.
    const Case cases[] = {{5000, 1999, alignment::kTop},    {100, 100, alignment::kTop},
                          {5000, 6001, alignment::kBottom}, {100, 7000, alignment::kBottom},
                          {1999, 4000, alignment::kLeft},   {8001, 4000, alignment::kRight},
                          {5000, 4000, alignment::kNone}};
    for (const Case& c : cases) {
        EXPECT_EQ(DockPosition(c.x, c.y, 10000, 8000), c.expected) << c.x << "," << c.y;
    }
}

TEST_F(Frame, DragsTheToolbarFromItsLeadingEndAndDocksItWhereDropped) {
    form_->showNormal();
    form_->resize(800, 600);
    // Positions are in twips, 15 to a pixel. On a horizontal bar x decides: 120 starts a drag and
    // 130 does not. Once the bar is vertical, the same limits apply to y.
    EXPECT_TRUE(form_->startsToolbarDrag(120, 300));
    EXPECT_FALSE(form_->startsToolbarDrag(130, 300));

    // At x = 200 the toolbar would dock on the left, so an alignment that stays at the top shows
    // that the dropped control was checked.
    form_->MDIForm_DragDrop(form_.get(), 200, 5000);
    EXPECT_EQ(form_->toolbarAlignment(), alignment::kTop) << "only the toolbar is dropped";

    form_->MDIForm_DragDrop(form_->gxtbr(), 100, 4000);
    EXPECT_EQ(form_->toolbarAlignment(), alignment::kLeft);
    EXPECT_EQ(form_->toolBarArea(form_->gxtbr()), Qt::LeftToolBarArea);
    EXPECT_EQ(form_->toolbarWidthTwips(), 600) << "the former height";
    EXPECT_TRUE(form_->startsToolbarDrag(3000, 120)) << "a vertical bar starts at its top";
    EXPECT_FALSE(form_->startsToolbarDrag(100, 130));

    // 50 pixels are 750 twips, away from the 600 checked above, so a width set afresh on docking
    // would differ from widthBefore.
    form_->gxtbr()->setFixedWidth(50);
    const int widthBefore = form_->toolbarWidthTwips();
    // width() is in pixels, so it is multiplied by 15 before 100 twips are taken off; the drop
    // lands just inside the right edge.
    form_->MDIForm_DragDrop(form_->gxtbr(), form_->width() * 15 - 100, 4000);
    EXPECT_EQ(form_->toolbarAlignment(), alignment::kRight);
    EXPECT_EQ(form_->toolbarWidthTwips(), widthBefore) << "left to right keeps the width";

    form_->MDIForm_DragDrop(form_->gxtbr(), 5000, 1999);
    EXPECT_EQ(form_->toolBarArea(form_->gxtbr()), Qt::TopToolBarArea);
}

TEST_F(Frame, ClosingEndsTheProgramWithoutAMessage) {
    form_->close();
    EXPECT_TRUE(end_.ended);
    EXPECT_TRUE(pump_.waits.isEmpty()) << "no wait for reports";
    EXPECT_TRUE(messages_.shown().isEmpty());
}

TEST_F(Frame, TilesDocumentWindowsOneAboveTheOther) {
    RecordingDocument* first = openDocument("A", GXDefMenu());
    RecordingDocument* second = openDocument("B", GXDefMenu());
    form_->tileDocumentsHorizontally();
    const QRect top = first->frame()->geometry();
    const QRect bottom = second->frame()->geometry();
    EXPECT_EQ(top.width(), form_->mdiArea()->viewport()->width());
    EXPECT_EQ(bottom.width(), top.width());
    // QRect::bottom() is top + height - 1, so a difference of 1 means that the windows touch with
    // neither gap nor overlap.
    EXPECT_EQ(bottom.top(), top.bottom() + 1);
}

// The program losing the focus and getting it back, as Qt tells it to the frame.
void leaveTheProgram(MainForm& form) {
    QApplication::setActiveWindow(nullptr);
    QEvent away(QEvent::ApplicationDeactivate);
    // sendEvent delivers at once, so both the loss and the return have reached the application's
    // event filters and handlers before the function returns.
    QApplication::sendEvent(qApp, &away);
    QApplication::setActiveWindow(&form);
    QEvent back(QEvent::ApplicationActivate);
    QApplication::sendEvent(qApp, &back);
}

// The focus goes to a message box and, once it closes, through no window back to the frame.
void leaveForAMessageBox(MainForm& form) {
    QDialog box(&form);
    box.show();
    QApplication::setActiveWindow(&box);
    box.close();
    leaveTheProgram(form);
}

TEST_F(Frame, RegainingTheFocusLeavesTheActiveWindowsBarsAsTheOperatorSetThem) {
    const std::pair<const char*, std::function<void(MainForm&)>> ways[] = {
        {"a message box", leaveForAMessageBox}, {"another program", leaveTheProgram}};
    RecordingDocument* document = openDocument("UUTILNUVREL", GXDefMenu());
    // Makes the frame the active window first, so that leaving it is a real change of focus.
    QApplication::setActiveWindow(form_.get());
    chooseMenuItem("Gx_toolbar");
    GXMenuBar& menuBar = *programMenuBar();
    for (const auto& [way, leave] : ways) {
        // The text acts as a marker: activating the document again would replace it. It is set
        // anew for each way of leaving, so that one round cannot hide a failure in the next.
        form_->setPanelText(1, "DSER / 12 linhas");
        leave(*form_);
        EXPECT_EQ(form_->activeDocument(), document) << way;
        EXPECT_TRUE(form_->gxtbr()->isHidden()) << way;
        EXPECT_EQ(menuBar.entry(menuBar.GetLevel("Gx_toolbar")).IsChecked, 0) << way;
        EXPECT_EQ(form_->panelText(1), "DSER / 12 linhas") << way << ": no new activation";
    }
    // The counterpart: the hidden toolbar belongs to the first window's state, and a window
    // activated for the first time brings it back.
    openDocument("B", GXDefMenu());
    EXPECT_FALSE(form_->gxtbr()->isHidden()) << "another window's activation shows the toolbar";
}

TEST_F(Frame, SeparatorsStayWithoutTextWhenAWindowsMenuStateComesBack) {
    RecordingDocument* first = openDocument("A", GXDefMenu());
    openDocument("B", GXDefMenu());
    // Going back to the first window restores its saved menu state, the step in which a separator
    // could pick up a text.
    form_->mdiArea()->setActiveSubWindow(first->frame());
    int separators = 0;
    for (const QMenu* popup : form_->menuBar()->findChildren<QMenu*>()) {
        for (const QAction* entry : popup->actions()) {
            if (entry->isSeparator()) {
                ++separators;
                EXPECT_EQ(entry->text(), "") << popup->title().toStdString();
            }
        }
    }
    // The count keeps the loop from passing merely because it found no separators to look at.
    EXPECT_EQ(separators, 3);
}

TEST_F(Frame, RightClickingTheMenuBarOrTheToolbarOpensNoMenu) {
    openDocument("UUTILNUVREL", GXDefMenu());
    for (QWidget* bar :
         {static_cast<QWidget*>(form_->menuBar()), static_cast<QWidget*>(form_->gxtbr())}) {
        const QPoint inside(bar->width() - 5, bar->height() / 2);
        // By default a QMainWindow answers a context menu event with a popup for showing and
        // hiding its toolbars, which would bypass the menu's check mark.
        QContextMenuEvent click(QContextMenuEvent::Mouse, inside, bar->mapToGlobal(inside));
        QApplication::sendEvent(bar, &click);
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup, nullptr) << bar->objectName().toStdString();
        // An open popup would take the input of later checks, so a failing round closes it before
        // going on.
        if (popup != nullptr) {
            popup->close();
        }
    }
}

TEST_F(Frame, CascadingKeepsEachWindowAtItsDesignedSize) {
    RecordingDocument* first = openDocument("A", GXDefMenu());
    chooseMenuItem("Gx_cascade");
    // 300 by 200 is the size the RecordingDocument constructor sets. One window and two are both
    // tried, as cascading could resize in either case.
    EXPECT_EQ(first->size(), QSize(300, 200)) << "the only window";
    RecordingDocument* second = openDocument("B", GXDefMenu());
    chooseMenuItem("Gx_cascade");
    EXPECT_EQ(first->size(), QSize(300, 200));
    EXPECT_EQ(second->size(), QSize(300, 200));
    EXPECT_NE(first->frame()->pos(), second->frame()->pos());
}

TEST_F(Frame, TheDocumentAreaScrollsToAWindowOutsideIt) {
    form_->showNormal();
    form_->resize(640, 400);
    RecordingDocument* document = openDocument("A", GXDefMenu());
    QWidget* viewport = form_->mdiArea()->viewport();
    // Leaves just a 100 by 50 pixel corner of the window in view. The events are then processed so
    // that the area can bring up its scroll bars.
    document->frame()->move(viewport->width() - 100, viewport->height() - 50);
    QCoreApplication::processEvents();
    QScrollBar* across = form_->mdiArea()->horizontalScrollBar();
    QScrollBar* down = form_->mdiArea()->verticalScrollBar();
    ASSERT_TRUE(across->isVisible());
    ASSERT_TRUE(down->isVisible());
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    // A subwindow's geometry is relative to the viewport and shifts with scrolling, so containment
    // shows that the whole window came into view.
    EXPECT_TRUE(viewport->rect().contains(document->frame()->geometry()));
}

// Drags a document window's bottom-right corner by offset, as the operator does with the mouse.
void dragCorner(QMdiSubWindow* frame, QPoint offset) {
    const QPoint corner(frame->width() - 2, frame->height() - 2);
    const auto send = [frame](QEvent::Type type, QPoint at, Qt::MouseButton button,
                              Qt::MouseButtons held) {
        QMouseEvent event(type, at, frame->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(frame, &event);
    };
    // The move without a button has to come first: QMdiSubWindow works out from the pointer's
    // position that a press there means resizing. The point lies 2 pixels inside the corner, on
    // the frame's border.
    send(QEvent::MouseMove, corner, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, corner + offset, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, corner + offset, Qt::LeftButton, Qt::NoButton);
}

TEST_F(Frame, ShrinkingADocumentWindowStopsWhereItsControlsWouldBeCut) {
    // Built without openDocument, so that the button is already in place when GXObjDsp shows the
    // window.
    auto* document = new RecordingDocument("A", GXDefMenu());
    auto* button = new QPushButton("OK", document);
    button->setGeometry(200, 140, 80, 30);
    document->GXObjDsp();
    QCoreApplication::processEvents();
    // The drag asks for about 50 by 20, while the button reaches to 280 by 170, so shrinking has
    // to stop early. The check against 300 proves that the drag took hold at all.
    dragCorner(document->frame(), QPoint(-250, -180));
    EXPECT_LT(document->width(), 300) << "the window did shrink";
    EXPECT_TRUE(document->rect().contains(button->geometry()));
}

}  // namespace
}  // namespace nuvrel
