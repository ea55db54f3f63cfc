/*
 * Checks the services forms use for their outer size, their position and the keyboard focus. The
 * size is computed from a ScreenMetrics filled in by hand, so those results do not depend on the
 * machine. Centring is tried against the screen and against the document area of a main window.
 * The focus tests share a fixture with a column of controls, whose order decides where the focus
 * goes.
 */
#include "shell/form_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "window_base/screen_metrics.h"

namespace nuvrel {
namespace {

TEST(FormGeometry, AddsFramesAndCaptionByBorderStyle) {
    ScreenMetrics metrics;
    metrics.dialogFrameWidth = 3;
    metrics.dialogFrameHeight = 3;
    metrics.captionButtonHeight = 18;
    metrics.frameWidth = 4;
    metrics.frameHeight = 4;
    // Twice the frame of 3 pixels at 15 twips adds 90 to the width: 8430 + 90 = 8520. The height
    // gets the same 90 and the caption of 18 + 1 pixels, 285: 4470 + 90 + 285 = 4845.
    EXPECT_EQ(outerSizeInTwips(metrics, border_style::kFixedDialog, true, 8430, 4470, 15, 15),
              QSize(8520, 4845));
    EXPECT_EQ(outerSizeInTwips(metrics, border_style::kSizable, true, 1000, 1000, 15, 15),
              QSize(1120, 1405));
    EXPECT_EQ(outerSizeInTwips(metrics, border_style::kNone, true, 1000, 1000, 15, 15),
              QSize(1000, 1000));
    // Without a title bar the frame width of the metrics is not used: two pixels at 15 twips add
    // 30.
    EXPECT_EQ(outerSizeInTwips(metrics, border_style::kFixedDialog, false, 1000, 1000, 15, 15),
              QSize(1030, 1030))
        << "no title bar: two pixels more each way";
}

TEST(FormGeometry, CentresOnTheScreenWithoutAMainWindow) {
    QWidget window;
    window.setWindowTitle("Janela");
    GxFormGeometry(&window, 45, 315, 3000, 1500);
    window.show();
    GxCenterForm(&window);
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_NEAR(window.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(window.frameGeometry().center().y(), screen.center().y(), 2);
}

TEST(FormGeometry, CentresInTheDocumentAreaWhereTheWindowFitsElseStartsAtItsEdge) {
    const struct {
        const char* what;
        QSize window;
        // Each direction is handled alone: (400 - 200) / 2 = 100 where the window fits, and 0
        // instead of a negative position where it does not.
        QPoint placed;
    } cases[] = {
        {"fits", QSize(200, 100), QPoint(100, 100)},
        {"too wide", QSize(600, 100), QPoint(0, 100)},
        {"too tall", QSize(200, 500), QPoint(100, 0)},
        {"larger every way", QSize(900, 700), QPoint(0, 0)},
    };
    for (const auto& c : cases) {
        QMainWindow main;
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        auto* window = new QWidget;
        QMdiSubWindow* frame = area->addSubWindow(window);
        main.show();
        // Comes after show(), because the main window's layout sizes its central widget.
        area->resize(400, 300);
        frame->resize(c.window);
        GxCenterForm(window, &main);
        EXPECT_EQ(frame->pos(), c.placed) << c.what;
    }
}

class Focus : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        for (QWidget* control : {static_cast<QWidget*>(first_), static_cast<QWidget*>(second_),
                                 static_cast<QWidget*>(option0_), static_cast<QWidget*>(option1_),
                                 static_cast<QWidget*>(ok_)}) {
            // Adding a control gives it window_ as parent, which then owns it. The loop's order is
            // also the tab order.
            layout->addWidget(control);
        }
        first_->setObjectName("first");
        second_->setObjectName("second");
        // Members of a group carry the group's name and an index; the test below passes just
        // "opt".
        option0_->setObjectName("opt_0");
        option1_->setObjectName("opt_1");
        ok_->setObjectName("ok");
        window_.show();
        window_.activateWindow();
        QApplication::processEvents();
    }

    QWidget window_;
    QLineEdit* first_ = new QLineEdit;
    QLineEdit* second_ = new QLineEdit;
    QRadioButton* option0_ = new QRadioButton("a");
    QRadioButton* option1_ = new QRadioButton("b");
    QPushButton* ok_ = new QPushButton("OK");
};

TEST_F(Focus, MovesOffAControlThatCannotTakeInput) {
    second_->setFocus();
    second_->setReadOnly(true);
    EXPECT_EQ(GxIsLocked(second_), -1);
    EXPECT_EQ(GxIsLocked(first_), 0);
    GxFixFocus(&window_, second_);
    EXPECT_EQ(QApplication::focusWidget(), first_) << "the usable control before it";
    first_->setEnabled(false);
    first_->setFocus();
    // second_ is still read-only and the radio buttons could take the focus, yet the push button
    // is chosen.
    GxFixFocus(&window_, first_);
    EXPECT_EQ(QApplication::focusWidget(), ok_) << "nothing before it: a button";
}

TEST_F(Focus, FindsTheSetMemberOfAGroupAndSendsTab) {
    option1_->setChecked(true);
    GxFocusFirst(&window_, {"opt"});
    EXPECT_EQ(QApplication::focusWidget(), option1_);
    first_->setFocus();
    GxSendTab();
    // Lets pending events be delivered before the focus is read.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), second_) << "Tab moved on";
}

}  // namespace
}  // namespace nuvrel
