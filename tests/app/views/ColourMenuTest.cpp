/*
 * Checks the colour menu's commands, captions, colours and swatches against a table, and the
 * signal sent when an item is triggered. The automatic item is tested apart because its colour
 * comes from the palette. No menu is opened on screen; the tests emit or trigger directly.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPalette>
#include <QSignalSpy>

#include "app/views/ColourMenu.h"

namespace {

struct ColourItem {
    int id;
    const char16_t* text;
    QRgb colour;
};

// Rows stand in menu order, since the test matches row i with action i. The automatic item follows
// as the seventeenth and has no row because its colour is not fixed.
const ColourItem kItems[] = {
    {32928, u"\uAC80\uC815", qRgb(0, 0, 0)},
    {32929, u"\uC801\uAC08\uC0C9", qRgb(128, 0, 0)},
    {32930, u"\uB179\uC0C9", qRgb(0, 128, 0)},
    {32931, u"\uC62C\uB9AC\uBE0C", qRgb(128, 128, 0)},
    {32932, u"\uC9D9\uC740 \uD30C\uB791", qRgb(0, 0, 128)},
    {32933, u"\uC790\uC8FC", qRgb(128, 0, 128)},
    {32934, u"\uCCAD\uB85D", qRgb(0, 128, 128)},
    {32935, u"\uD68C\uC0C9", qRgb(128, 128, 128)},
    {32936, u"\uC740\uC0C9", qRgb(192, 192, 192)},
    {32937, u"\uBE68\uAC15", qRgb(255, 0, 0)},
    {32938, u"\uB77C\uC784", qRgb(0, 255, 0)},
    {32939, u"\uB178\uB791", qRgb(255, 255, 0)},
    {32940, u"\uD30C\uB791", qRgb(0, 0, 255)},
    {32941, u"\uBC1D\uC740 \uC790\uD64D", qRgb(255, 0, 255)},
    {32942, u"\uBC14\uB2E4\uC0C9", qRgb(0, 255, 255)},
    {32943, u"\uD770\uC0C9", qRgb(255, 255, 255)},
};

QRgb SwatchCentre(const QAction* action)
{
    // The middle is taken from the image's real size, as the pixmap need not have the size asked
    // for, and it stays clear of the edges.
    const QImage image = action->icon().pixmap(QSize(ColourMenu::kSwatchWidth, 14)).toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

TEST(ColourMenu, SeventeenItemsWithTextsAndColours)
{
    ColourMenu menu;
    const QList<QAction*> actions = menu.actions();
    // Must stop the test on a mismatch, because the loop and the lines after it index up to 16.
    ASSERT_EQ(actions.size(), 17);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(actions[i]->data().toInt(), kItems[i].id);
        EXPECT_EQ(actions[i]->text(), QString::fromUtf16(kItems[i].text)) << kItems[i].id;
        EXPECT_EQ(ColourMenu::ColourOf(kItems[i].id, menu.palette()).rgb(), kItems[i].colour) << kItems[i].id;
        EXPECT_EQ(SwatchCentre(actions[i]), kItems[i].colour) << kItems[i].id;
    }
    EXPECT_EQ(actions[16]->data().toInt(), 32944);
    EXPECT_EQ(actions[16]->text(), QString::fromUtf16(u"\uC790\uB3D9"));
    // QIcon may return a pixmap smaller than requested, so this shows that the swatch really is 40
    // wide.
    EXPECT_EQ(actions[0]->icon().pixmap(QSize(ColourMenu::kSwatchWidth, 14)).width(), 40);
}

TEST(ColourMenu, AutomaticItemFollowsTheWindowTextColourEachTimeItOpens)
{
    ColourMenu menu;
    // With two colours in turn, a swatch drawn once and then kept would fail on the second pass.
    for (const QColor colour : {QColor(10, 20, 30), QColor(200, 100, 50)}) {
        QPalette palette = menu.palette();
        palette.setColor(QPalette::WindowText, colour);
        menu.setPalette(palette);
        // Runs the handlers for opening without showing a popup.
        emit menu.aboutToShow();
        EXPECT_EQ(ColourMenu::ColourOf(ColourMenu::kAutomaticCommand, menu.palette()), colour);
        EXPECT_EQ(SwatchCentre(menu.ActionOf(ColourMenu::kAutomaticCommand)), colour.rgb());
    }
}

TEST(ColourMenu, TriggeringAnItemReportsItsCommand)
{
    ColourMenu menu;
    // The spy records only signals sent after its creation, so it comes before the trigger.
    QSignalSpy chosen(&menu, &ColourMenu::ColourChosen);
    menu.ActionOf(32940)->trigger();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 32940);
}

}  // namespace
