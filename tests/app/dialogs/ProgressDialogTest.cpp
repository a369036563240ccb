/*
 * Checks how the progress dialog holds its parent window back for as long as the dialog object
 * exists, and how cancelling is reported. Cancelling doesn't close the dialog: the working code
 * learns of it from the return value of Report and ends the job by destroying the dialog, which
 * frees the parent again.
 */
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QProgressBar>
#include <QTest>

#include "app/dialogs/ProgressDialog.h"
#include "dialogs/DialogDriving.h"

namespace {

TEST(ProgressDialog, DisablesAnEnabledParentWhileItLives)
{
    QMainWindow window;
    window.show();
    {
        ProgressDialog progress(&window);
        progress.Show();
        EXPECT_FALSE(window.isEnabled());
        EXPECT_TRUE(progress.isEnabled());
        EXPECT_TRUE(Control<QPushButton>(progress, "cancel").isEnabled());
    }
    EXPECT_TRUE(window.isEnabled());

    // A parent that was disabled before must stay so: the dialog gives back the state it found and
    // doesn't simply enable the window.
    window.setEnabled(false);
    {
        ProgressDialog progress(&window);
        EXPECT_FALSE(window.isEnabled());
    }
    EXPECT_FALSE(window.isEnabled());
}

TEST(ProgressDialog, ReportShowsDoneOfTotalUntilCancelled)
{
    QMainWindow window;
    window.show();
    ProgressDialog progress(&window);
    progress.Show();
    EXPECT_TRUE(progress.Report(3, 10));
    const QProgressBar& bar = Control<QProgressBar>(progress, "progress");
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 10);
    EXPECT_EQ(bar.value(), 3);

    QTest::mouseClick(&Control<QPushButton>(progress, "cancel"), Qt::LeftButton);
    // After the cancel the bar still moves to 4; only the return value changes.
    EXPECT_FALSE(progress.Report(4, 10));
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(bar.value(), 4);
}

TEST(ProgressDialog, EscapeOnlyCancels)
{
    ProgressDialog progress(nullptr);
    progress.Show();
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_TRUE(progress.IsCancelled());
    EXPECT_TRUE(progress.isVisible());
    // Even a report of finished work, 1 of 1, returns false once Escape was pressed.
    EXPECT_FALSE(progress.Report(1, 1));
}

TEST(ProgressDialog, TheMainWindowRefusesToCloseMeanwhile)
{
    QMainWindow window;
    window.show();
    {
        ProgressDialog progress(&window);
        progress.Show();
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
    }
    // The same call that was refused above succeeds as soon as the dialog is destroyed.
    EXPECT_TRUE(window.close());
}

} // namespace
