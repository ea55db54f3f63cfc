/*
 * Builds the shared toolbar on a main window and checks its grips, buttons, separators and
 * pictures. build() hands over the bar, the image list and the item count before it adds the
 * buttons, and finishes with ChangeToolbar(). The toolbar object is shared by the tests while the
 * window and the images belong to one test, so they have to be set again in each.
 */
#include "shell/gx_toolbar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QToolBar>
#include <QToolButton>

#include "runtime/program_settings.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

class ToolBar : public ::testing::Test {
protected:
    void SetUp() override {
        window_.setCentralWidget(new QMdiArea);
        bar_ = window_.addToolBar("gxtbr");
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::green);
        // The file is Ok.bmp but the button asks for ok.bmp, so the picture has to be found
        // whatever the case of its name. The folder c under the machine's root stands for drive
        // C:.
        picture.save(machine_.root() + "/c/Ok.bmp");
        programSettings().graphPath = "C:\\";
    }

    void build(short picturesLoaded) {
        GXToolBar& toolBar = sharedToolBar();
        toolBar.setTBar(bar_);
        toolBar.setIList(&images_);
        toolBar.setItemCount(4);
        // AddBtn() writes the path it found back into the picture name, so the names have to be
        // variables. lastPicture_ keeps the result for the test.
        QString ok = "ok.bmp";
        QString missing = "Fechar.bmp";
        QString none;
        toolBar.AddBtn(1, "Gx_ok", "Confirmar", ok, 0, 0, -1, -1, 0, picturesLoaded);
        toolBar.AddBtn(2, "", "", none, -1, 0, -1, -1, 0, picturesLoaded);
        toolBar.AddBtn(3, "", "", none, -1, 0, -1, -1, 0, picturesLoaded);
        toolBar.AddBtn(4, "Gx_close", "Fechar", missing, 0, 0, -1, -1, 0, picturesLoaded);
        toolBar.ChangeToolbar();
        lastPicture_ = ok;
    }

    testing::TestMachine machine_;
    QMainWindow window_;
    QToolBar* bar_ = nullptr;
    ImageList images_;
    QString lastPicture_;
};

TEST_F(ToolBar, AddsGripsPictureButtonsSeparatorsAndCaptionsForMissingPictures) {
    build(0);
    GXToolBar& toolBar = sharedToolBar();
    ASSERT_NE(toolBar.action("gxgrip2"), nullptr);
    // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so 45 twips are 3 pixels.
    EXPECT_EQ(bar_->widgetForAction(toolBar.action("gxgrip0"))->width(), 3)
        << "45 twips on the main window";
    EXPECT_EQ(lastPicture_, "C:\\ok.bmp") << "the picture name found in GraphPath";
    ASSERT_NE(toolBar.action("Gx_ok"), nullptr);
    EXPECT_FALSE(toolBar.action("Gx_ok")->icon().isNull());
    EXPECT_EQ(toolBar.action("Gx_ok")->toolTip(), "Confirmar");
    QAction* close = toolBar.action("Gx_close");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->icon().isNull());
    EXPECT_EQ(close->text(), "Fechar") << "the tool tip stands in for the missing picture";
    // The two items added with -1 and no key are the separators; the grips must not count as such.
    int separators = 0;
    for (QAction* action : bar_->actions()) {
        separators += action->isSeparator() ? 1 : 0;
    }
    EXPECT_EQ(separators, 2);
    toolBar.Enabled("Gx_ok", 0);
    EXPECT_FALSE(toolBar.action("Gx_ok")->isEnabled());
    toolBar.SetToolTip("Gx_ok", "OK");
    EXPECT_EQ(toolBar.action("Gx_ok")->toolTip(), "OK");
    EXPECT_TRUE(qobject_cast<QToolButton*>(bar_->widgetForAction(close))->autoRaise());
}

// The first build stores one picture, as the missing one adds none. The second passes -1 for
// pictures already loaded, so the list stays at 1 and the button takes its icon from there.
TEST_F(ToolBar, ASecondBuildAddsNoPicture) {
    build(0);
    EXPECT_EQ(images_.size(), 1);
    build(-1);
    EXPECT_EQ(images_.size(), 1);
    EXPECT_FALSE(sharedToolBar().action("Gx_ok")->icon().isNull()) << "found under the same key";
}

}  // namespace
}  // namespace nuvrel
