/*
 * Checks the two-button message box, both shown directly and through GxTwoButtonMessage. The
 * latter blocks until the box is answered, so a test queues its key press or click beforehand. The
 * button chosen ends up in the box's tag, and that becomes the answer.
 */
#include "dialogs/gx_msgbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "window_base/screen_metrics.h"

namespace nuvrel {
namespace {

// Runs action on the modal dialog once it is up.
void onceShown(const std::function<void(QWidget*)>& action) {
    // The action is copied into the timer, since this function returns before it fires. The modal
    // widget is looked up only then, when the box exists.
    QTimer::singleShot(0, [action] { action(QApplication::activeModalWidget()); });
}

TEST(GxMsgBox, SitsAtTheBottomCentreOfTheScreen) {
    GX_MsgBox box;
    box.setMessage("Gravar?");
    box.setCaptions("Sim", "Não");
    box.show();
    const QRect screen = box.screen()->geometry();
    const QRect outer = box.frameGeometry();
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to compare edges.
    EXPECT_EQ(outer.bottom() + 1, screen.bottom() + 1 - twipsToPixels(500, &box, Qt::Vertical));
    // Integer centres of odd and even widths can differ by a pixel.
    EXPECT_LE(std::abs(outer.center().x() - screen.center().x()), 1);
    EXPECT_EQ(box.CM1[1]->text(), "Sim") << "element 1 is the left button";
    EXPECT_TRUE(box.CM1[1]->isDefault());
}

TEST(GxMsgBox, AnswersTheButtonPressedThroughItsTag) {
    struct Case {
        const char* what;
        std::function<void(QWidget*)> press;
        int answer;
    };
    // Element 1 answers 1 and element 0 answers 0. Esc and closing the window count as element 0.
    const Case cases[] = {
        {"Enter", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }, 1},
        {"Esc", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }, 0},
        {"right click",
         [](QWidget* box) {
             QTest::mouseClick(static_cast<GX_MsgBox*>(box)->CM1[0], Qt::LeftButton);
         },
         0},
        {"left click",
         [](QWidget* box) {
             QTest::mouseClick(static_cast<GX_MsgBox*>(box)->CM1[1], Qt::LeftButton);
         },
         1},
        {"window closed", [](QWidget* box) { box->close(); }, 0},
    };
    for (const Case& c : cases) {
        onceShown(c.press);
        EXPECT_EQ(GxTwoButtonMessage("Gravar?", "Sim", "Não"), c.answer) << c.what;
    }

    GX_MsgBox box;
    box.show();
    QTest::mouseClick(box.CM1[1], Qt::LeftButton);
    EXPECT_EQ(box.tag(), "1");
    EXPECT_FALSE(box.isVisible()) << "hidden, still loaded for the caller to read";
}

}  // namespace
}  // namespace nuvrel
