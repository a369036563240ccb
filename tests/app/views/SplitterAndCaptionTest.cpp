/*
 * Exercises a splitter whose panes hold several views but show one at a time, and a caption bar
 * that places its text beside two buttons at its right edge. The splitter tests add views through
 * a factory callback and follow index and visibility together. The caption tests resize the widget
 * and compare rectangles, then flip a flag in a fake frame to see which button is selected. The
 * splitters are shown first because a Qt child is not visible until its parent is.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "app/views/PaneCaption.h"
#include "app/views/ViewSwitchSplitter.h"
#include "fakes/FakeFrameServices.h"

namespace {

QWidget* MakeLabel(QWidget* parent)
{
    return new QLabel(parent);
}

TEST(ViewSwitchSplitterTest, ViewsOfOnePaneShowOneAtATime)
{
    ViewSwitchSplitter splitter(3, 1);
    splitter.resize(300, 600);
    splitter.show();
    std::vector<int> shown;
    QObject::connect(&splitter, &ViewSwitchSplitter::viewShown, [&shown](int index) { shown.push_back(index); });

    EXPECT_EQ(splitter.AddView(2, 0, MakeLabel), 0);
    EXPECT_EQ(splitter.AddView(2, 0, MakeLabel), 1);
    QWidget* first = splitter.GetView(0);
    QWidget* second = splitter.GetView(1);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(splitter.ShownView(2, 0), 1);

    splitter.ShowView(0);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(splitter.ShownView(2, 0), 0);

    splitter.ShowView(5);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(splitter.ShownView(2, 0), 0);
    EXPECT_EQ(splitter.GetView(5), nullptr);
    // Adding shows the new view at once, which gives 0 and 1; ShowView(0) gives the last 0, and
    // the unknown index 5 emits nothing.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0}));
}

TEST(ViewSwitchSplitterTest, AFailedCreationShowsTheOldViewAgain)
{
    ViewSwitchSplitter splitter(3, 1);
    splitter.show();
    ASSERT_EQ(splitter.AddView(1, 0, MakeLabel), 0);
    EXPECT_EQ(splitter.AddView(1, 0, [](QWidget*) -> QWidget* { return nullptr; }), -1);
    EXPECT_TRUE(splitter.GetView(0)->isVisible());
    EXPECT_EQ(splitter.ShownView(1, 0), 0);
    EXPECT_EQ(splitter.AddView(1, 0, MakeLabel), 1);  // the failure took no index
    EXPECT_EQ(splitter.AddView(0, 1, MakeLabel), -1);  // no such pane
}

TEST(PaneCaptionTest, TextStartsSixteenPixelsInWhenWider)
{
    PaneCaption caption(QString::fromUtf8("변환"));
    caption.resize(10, 20);
    EXPECT_EQ(caption.TextRect().left(), 0);
    // A width of 17 leaves one pixel for the text after the 16 pixel inset; at 10 the inset is
    // dropped, since it would start the text outside the caption.
    caption.resize(17, 20);
    EXPECT_EQ(caption.TextRect().left(), 16);
}

TEST(PaneCaptionTest, RightCaptionButtonsAndTheSelectedOne)
{
    // The caption still consults the frame after construction, so the frame is declared first and
    // destroyed last.
    FakeFrameServices frame;
    PaneCaption caption(QString::fromUtf8("수정"), frame);
    caption.resize(600, 24);
    caption.show();
    CaptionButton* editor = caption.Button(1);
    CaptionButton* correction = caption.Button(0);
    // Button 0 is the rightmost: 600 - 134 = 466, and button 1 begins another 134 to the left, at
    // 332.
    EXPECT_EQ(editor->geometry(), QRect(332, 0, 134, 24));
    EXPECT_EQ(correction->geometry(), QRect(466, 0, 134, 24));
    EXPECT_EQ(caption.TextRect(), QRect(16, 0, 600 - 268 - 16, 24));
    EXPECT_EQ(editor->text(), QString::fromUtf8("서식 있는 텍스트"));
    EXPECT_EQ(correction->text(), QString::fromUtf8("그래픽 및 텍스트"));

    EXPECT_TRUE(correction->IsSelected());
    EXPECT_FALSE(editor->IsSelected());
    // Selection mirrors the frame's flag; RedrawButtons is called after changing it and before
    // looking again.
    frame.editorShown = true;
    caption.RedrawButtons();
    EXPECT_TRUE(editor->IsSelected());
    EXPECT_FALSE(correction->IsSelected());

    std::vector<int> commands;
    QObject::connect(&caption, &PaneCaption::command, [&commands](int id) { commands.push_back(id); });
    QTest::mouseClick(correction, Qt::LeftButton);
    EXPECT_EQ(commands, std::vector<int>{32784});
    EXPECT_TRUE(editor->IsSelected());  // nothing handles the command

    caption.resize(800, 24);
    EXPECT_EQ(correction->geometry(), QRect(666, 0, 134, 24));
}

}  // namespace

namespace {

// However narrow the right caption gets, its text ends where the buttons
// begin, the buttons stay inside it side by side, and they narrow before the
// text has to be elided.
TEST(PaneCaptionTest, NarrowCaptionsNarrowTheButtonsBeforeTheText)
{
    FakeFrameServices frame;
    const QString text = QString::fromUtf8("수정");
    PaneCaption caption(text, frame);
    caption.show();
    QFont bold = caption.font();
    bold.setBold(true);
    const int textWidth = QFontMetrics(bold).horizontalAdvance(text);
    struct Case {
        int width;
        bool wholeText;
        int buttonWidth;  // 0: narrowed, not checked exactly
    };
    // The second width is the inset of 16, the text, 8 pixels more and 2 * 134, which still leaves
    // both buttons at full size. At 50 the buttons split the whole width, 50 / 2 = 25, and no room
    // is left for text.
    const Case cases[] = {{900, true, 134}, {16 + textWidth + 8 + 268, true, 134}, {206, true, 0},
                          {90, false, PaneCaption::kMinimumButtonWidth}, {50, false, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        caption.resize(c.width, 24);
        const QRect editor = caption.Button(1)->geometry();
        const QRect correction = caption.Button(0)->geometry();
        EXPECT_GE(editor.left(), 0);
        // QRect::right() is left + width - 1, hence the + 1 to get the edge where the next
        // rectangle starts.
        EXPECT_EQ(editor.right() + 1, correction.left());
        EXPECT_EQ(correction.right() + 1, c.width);
        EXPECT_EQ(editor.width(), correction.width());
        EXPECT_LE(caption.TextRect().right() + 1, editor.left());
        EXPECT_EQ(caption.TextRect().width() >= textWidth, c.wholeText);
        if (c.buttonWidth != 0) {
            EXPECT_EQ(editor.width(), c.buttonWidth);
        } else {
            // At 206 the exact width depends on the font's metrics, so the test asks just that the
            // buttons gave way.
            EXPECT_LT(editor.width(), PaneCaption::kButtonWidth);
        }
    }
}

}  // namespace
