/*
 * Checks when the splash screen appears and what ends it. ShowSplashScreen needs both the enabled
 * flag and a picture "Setup.bmp" in the program folder, so the tests place one first. A key, a
 * mouse press or the timer then ends the splash, and IsSplashShown tells its state. Flag and
 * splash outlive a single test, which is why the fixture resets them on both sides.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include "app/dialogs/SplashScreen.h"
#include "support/ShellTestFolders.h"

namespace {

class SplashScreenTest : public ShellTestFolders {
protected:
    void SetUp() override
    {
        ShellTestFolders::SetUp();
        EnableSplash(true);
    }

    // Lets a splash that is still up run out, then delivers the pending deferred deletions, so
    // that no widget is left to be counted or to swallow input in the next test. The flag is
    // switched on again because one test turns it off.
    void TearDown() override
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return !IsSplashShown(); }, 3000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EnableSplash(true);
        ShellTestFolders::TearDown();
    }

    void PlacePicture()
    {
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(Text(ProgramFolder() / "Setup.bmp"), "BMP"));
    }
};

TEST_F(SplashScreenTest, TheFirstKeyPressEndsItAndReachesNothingElse)
{
    PlacePicture();
    QMainWindow frame;
    auto* edit = new QLineEdit(&frame);
    frame.setCentralWidget(edit);
    frame.show();
    QApplication::setActiveWindow(&frame);
    edit->setFocus();
    ShowSplashScreen(&frame);
    ASSERT_TRUE(IsSplashShown());
    // The key is sent to the edit, yet the splash takes it: "a" never arrives, and "b", typed
    // after the splash has gone, is the first letter in the box.
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_FALSE(IsSplashShown());
    EXPECT_TRUE(edit->text().isEmpty());
    QTest::keyClick(edit, Qt::Key_B);
    EXPECT_EQ(edit->text(), QStringLiteral("b"));
}

TEST_F(SplashScreenTest, AMousePressEndsIt)
{
    PlacePicture();
    QMainWindow frame;
    frame.show();
    ShowSplashScreen(&frame);
    ASSERT_TRUE(IsSplashShown());
    QTest::mouseClick(&frame, Qt::LeftButton);
    EXPECT_FALSE(IsSplashShown());
}

TEST_F(SplashScreenTest, TheTimerEndsItAfterASecond)
{
    PlacePicture();
    ShowSplashScreen(nullptr);
    ASSERT_TRUE(IsSplashShown());
    // The limit is far above the expected second, so a slow machine doesn't fail the test.
    EXPECT_TRUE(QTest::qWaitFor([] { return !IsSplashShown(); }, 5000));
}

TEST_F(SplashScreenTest, NothingWithoutThePictureOrWhenDisabledAndOnlyOneAtATime)
{
    ShowSplashScreen(nullptr);
    EXPECT_FALSE(IsSplashShown());

    PlacePicture();
    EnableSplash(false);
    ShowSplashScreen(nullptr);
    EXPECT_FALSE(IsSplashShown());

    EnableSplash(true);
    ShowSplashScreen(nullptr);
    ASSERT_TRUE(IsSplashShown());
    // Counted while the first splash is up. A second one would be another top-level widget and
    // raise the number.
    const QWidgetList before = QApplication::topLevelWidgets();
    ShowSplashScreen(nullptr);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before.size());
}

} // namespace

namespace {

// Looks at the picture the build delivers, not at one made by PlacePicture.
TEST(SplashPicture, TheBuildPutsOurPictureIntoTheProgramFolder)
{
    QImage picture;
    ASSERT_TRUE(picture.load(QStringLiteral(QUILLORA_ENGINE_PROGRAM_FOLDER "/Setup.bmp")));
    EXPECT_GE(picture.width(), 200);
    EXPECT_GE(picture.height(), 100);
}

} // namespace
