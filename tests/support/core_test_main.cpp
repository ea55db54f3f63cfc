#include <gtest/gtest.h>

#include <QCoreApplication>

// The runtime's waits and child processes run Qt's event loop, so the tests have one too.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
