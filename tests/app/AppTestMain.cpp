#include <gtest/gtest.h>

#include <QApplication>

// The shell's tests need a QApplication for widgets and fonts. They always run
// offscreen, also when the test list is read at build time.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
