#include <gtest/gtest.h>

#include "InkViewFixture.h"

namespace {

TEST_F(InkViewTest, AClickOrADragAtTheMinimumAddsNothing)
{
    Click(QPoint(100, 100));
    Drag(QPoint(100, 100), QPoint(108, 200));   // 8 px wide: the minimum
    Drag(QPoint(100, 100), QPoint(200, 92));    // 8 px high
    Drag(QPoint(100, 100), QPoint(101, 300));   // 1 x 200 px
    EXPECT_TRUE(doc->GetCurrentPage().areas.IsEmpty());
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(view->LastClick(), QPoint(100, 100));
}

TEST_F(InkViewTest, ADragAddsTheAreaWithTheDialogsSettings)
{
    prompts.PlayDialog(Accept);
    Drag(QPoint(300, 300), QPoint(100, 150));  // right to left, bottom to top
    ASSERT_EQ(doc->GetCurrentPage().areas.Count(), 1u);
    const PageArea& area = doc->GetCurrentPage().areas.GetArea(0);
    const Point topLeft = view->ClientToPage(QPoint(100, 150));
    const Point bottomRight = view->ClientToPage(QPoint(300, 300));
    EXPECT_EQ(area.rect, IntRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y));
    EXPECT_EQ(area.settings, AreaSettings(1, 0, 2));
}

TEST_F(InkViewTest, ACancelledDialogOrASmallPageRectangleAddsNothing)
{
    prompts.PlayDialog(Reject);
    Drag(QPoint(100, 100), QPoint(200, 200));
    EXPECT_TRUE(doc->GetCurrentPage().areas.IsEmpty());

    // Zoomed in, 9 x 9 pixels are 6 x 6 page units: the document refuses them.
    view->SetScale(0.7);
    prompts.PlayDialog(Accept);
    Drag(QPoint(100, 100), QPoint(109, 109));
    EXPECT_TRUE(doc->GetCurrentPage().areas.IsEmpty());
    EXPECT_FALSE(doc->History().CanUndo());
}

TEST_F(InkViewTest, TheRemoveToolTakesTheLastAreaUnderTheClickFirst)
{
    ASSERT_TRUE(doc->AddArea(IntRect(0, 0, 1000, 1000), AreaSettings(0, 0, 2)));
    ASSERT_TRUE(doc->AddArea(IntRect(500, 500, 1500, 1500), AreaSettings(3, 0, 2)));
    doc->OnRemoveAreaTool();
    const QPoint overlap = view->PageToClient(Point{700, 700});
    Click(view->PageToClient(Point{2000, 2500}));  // outside every area
    EXPECT_EQ(doc->GetCurrentPage().areas.Count(), 2u);
    Click(overlap);
    ASSERT_EQ(doc->GetCurrentPage().areas.Count(), 1u);
    EXPECT_EQ(doc->GetCurrentPage().areas.GetArea(0).settings, AreaSettings(0, 0, 2));
    Click(overlap);
    EXPECT_TRUE(doc->GetCurrentPage().areas.IsEmpty());
    EXPECT_EQ(view->LastClick(), overlap);
}

TEST_F(InkViewTest, DoubleClicksEditTheAreaOrTheGlobalSettings)
{
    doc->OnInsertPage();
    ASSERT_TRUE(doc->AddArea(IntRect(0, 0, 1000, 1000), AreaSettings(0, 0, 2)));

    // Outside every area: the global dialog, with the page range.
    prompts.PlayDialog(Accept);
    DoubleClick(view->PageToClient(Point{1500, 2000}));
    EXPECT_EQ(dialogs.pages, std::make_pair(1, 2));
    ASSERT_EQ(prompts.asked.size(), 1u);

    // On the area: its settings in the dialog, the change pushed.
    prompts.PlayDialog([this](QDialog& dialog) {
        dialogs.areaSettings = AreaSettings(3, 0, 1);
        dialog.accept();
    });
    DoubleClick(view->PageToClient(Point{500, 500}));
    ASSERT_EQ(dialogs.setFrom.size(), 1u);
    EXPECT_EQ(dialogs.setFrom[0], AreaSettings(0, 0, 2));
    EXPECT_EQ(doc->GetCurrentPage().areas.GetArea(0).settings, AreaSettings(3, 0, 1));

    // The remove tool: a double click does nothing beyond its click.
    doc->OnRemoveAreaTool();
    DoubleClick(view->PageToClient(Point{1500, 2000}));
    EXPECT_EQ(prompts.asked.size(), 2u);
}

TEST_F(InkViewTest, EveryEditIsIgnoredWhileAJobExists)
{
    ASSERT_TRUE(doc->AddArea(IntRect(0, 0, 1000, 1000), AreaSettings(0, 0, 2)));
    view->SetJob(&fakeJob);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::WaitCursor);
    Drag(QPoint(100, 100), QPoint(300, 300));
    DoubleClick(view->PageToClient(Point{500, 500}));
    DoubleClick(view->PageToClient(Point{1500, 2000}));
    doc->OnRemoveAreaTool();
    Click(view->PageToClient(Point{500, 500}));
    EXPECT_EQ(doc->GetCurrentPage().areas.Count(), 1u);
    EXPECT_TRUE(prompts.asked.empty());
    view->SetJob(nullptr);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(InkViewTest, ScrollRequestsGoToTheFrame)
{
    doc->OnEnlarge();
    // The frame scrolls both panes, this one included: that comes back as a
    // request of its own, which must not reach the frame again.
    frame.onScroll = [this](int action) {
        view->verticalScrollBar()->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
    };
    view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(frame.scrolls.size(), 1u);
    EXPECT_EQ(frame.scrolls[0],
              std::make_pair(FrameServices::ScrollDirection::Vertical, int(QAbstractSlider::SliderSingleStepAdd)));
}

TEST_F(InkViewTest, ZoomHintsStepTheScale)
{
    EXPECT_TRUE(view->IsFitMode());
    doc->OnFitPage();  // off: the fitted scale stays, fit mode ends
    EXPECT_FALSE(view->IsFitMode());
    view->SetScale(4.0);
    for (const double expected : {3.0, 2.0, 1.0, 1.0}) {
        doc->OnEnlarge();
        EXPECT_DOUBLE_EQ(view->GetScale(), expected);
    }
    view->SetScale(15.5);
    doc->OnReduce();
    doc->OnReduce();
    EXPECT_DOUBLE_EQ(view->GetScale(), 16.5);
    doc->OnFitPage();
    EXPECT_TRUE(view->IsFitMode());
}

}  // namespace
