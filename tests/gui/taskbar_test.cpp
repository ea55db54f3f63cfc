/*
 * Checks that a window keeps its title and stays visible when its taskbar entry is taken away with
 * 0 and given back with -1.
 */
#include "shell/taskbar.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace nuvrel {
namespace {

TEST(ShowInTaskbar, GivesOrTakesTheEntryAndShowsTheWindowAgain) {
    QWidget window;
    window.setWindowTitle("Janela");
    window.show();
    // Qt hides a shown widget when its window flags change, hence the visibility check after each
    // call.
    ShowInTaskbar(&window, 0);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool)) << "a tool window has no entry";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Janela");

    ShowInTaskbar(&window, -1);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(window.isWindow());
    EXPECT_TRUE(window.isVisible());
    ShowInTaskbar(nullptr, -1);
}

}  // namespace
}  // namespace nuvrel
