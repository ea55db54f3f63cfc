#include "shell/main_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include "gui/shell_fixture.h"
#include "shell/gx_menu_bar.h"
#include "shell/menu_functions.h"
#include "shell/standard_menus.h"
#include "support/qt_printers.h"

namespace nuvrel {
namespace {

using testing::RecordingDocument;
using testing::ShellTest;

class Frame : public ShellTest {};

TEST_F(Frame, RoutesStandardCommandsWhateverTheirCaseAndOthersToTheWindow) {
    RecordingDocument* document = openDocument("UUTILNUVREL", GXDefMenu());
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
    form_->addDocument(new QLineEdit)->show();
    clickButton("Calcular");
    clickButton("Gx_refresh");
    EXPECT_EQ(messages_.texts(), QStringList({"Não disponível", "Não disponível"}));
}

TEST_F(Frame, IgnoresCommandsWithoutADocumentWindow) {
    clickButton("Calcular");
    clickButton("Gx_confirm");
    EXPECT_TRUE(messages_.shown().isEmpty());
}

TEST_F(Frame, ToolbarAndStatusBarToggleWithTheirCheckMarks) {
    openDocument("UUTILNUVREL", GXDefMenu());
    GXMenuBar& menuBar = *programMenuBar();
    chooseMenuItem("Gx_toolbar");
    EXPECT_TRUE(form_->gxtbr()->isHidden());
    EXPECT_EQ(menuBar.entry(menuBar.GetLevel("Gx_toolbar")).IsChecked, 0);
    chooseMenuItem("Gx_toolbar");
    EXPECT_FALSE(form_->gxtbr()->isHidden());
    EXPECT_EQ(menuBar.entry(menuBar.GetLevel("Gx_toolbar")).IsChecked, -1);

    chooseMenuItem("Gx_statusbar");
    EXPECT_TRUE(form_->GxStatusBar()->isHidden());
    const MenuEntry& status = menuBar.entry(menuBar.GetLevel("Gx_statusbar"));
    EXPECT_EQ(status.IsChecked, 0);
    EXPECT_EQ(
        menu::menuState(status.ParentHandle, status.Position, menu::kByCommand) & menu::kChecked,
        0u);
}

TEST_F(Frame, ClipboardCommandsActOnTheFocusedTextBox) {
    RecordingDocument* document = openDocument("UUTILNUVREL", GXDefMenu());
    auto* box = new QLineEdit("tabela DSER", document);
    box->show();
    box->setFocus();
    box->setSelection(7, 4);
    chooseMenuItem("Gx_cut");
    EXPECT_EQ(QApplication::clipboard()->text(), "DSER");
    EXPECT_EQ(box->text(), "tabela ");
    clickButton("Gx_paste");
    clickButton("Gx_paste");
    EXPECT_EQ(box->text(), "tabela DSERDSER");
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
    EXPECT_TRUE(form_->startsToolbarDrag(120, 300));
    EXPECT_FALSE(form_->startsToolbarDrag(130, 300));

    form_->MDIForm_DragDrop(form_.get(), 200, 5000);
    EXPECT_EQ(form_->toolbarAlignment(), alignment::kTop) << "only the toolbar is dropped";

    form_->MDIForm_DragDrop(form_->gxtbr(), 100, 4000);
    EXPECT_EQ(form_->toolbarAlignment(), alignment::kLeft);
    EXPECT_EQ(form_->toolBarArea(form_->gxtbr()), Qt::LeftToolBarArea);
    EXPECT_EQ(form_->toolbarWidthTwips(), 600) << "the former height";
    EXPECT_TRUE(form_->startsToolbarDrag(3000, 120)) << "a vertical bar starts at its top";
    EXPECT_FALSE(form_->startsToolbarDrag(100, 130));

    form_->gxtbr()->setFixedWidth(50);
    const int widthBefore = form_->toolbarWidthTwips();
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
    EXPECT_EQ(bottom.top(), top.bottom() + 1);
}

}  // namespace
}  // namespace nuvrel
