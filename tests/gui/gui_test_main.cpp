#include <gtest/gtest.h>

#include <QApplication>

// Widgets need an application; the tests run with QT_QPA_PLATFORM=offscreen.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
