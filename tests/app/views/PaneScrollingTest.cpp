/*
 * Checks that a scroll request on a view reaches the frame exactly once, even though the frame
 * answers by scrolling the same view again, and that later requests still get through.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <QScrollArea>
#include <QScrollBar>

#include "app/views/PaneScrolling.h"
#include "fakes/FakeFrameServices.h"

namespace {

using Scroll = std::pair<FrameServices::ScrollDirection, int>;

TEST(PaneScrolling, EachRequestReachesTheFrameOnceThoughTheFrameScrollsTheViewAgain)
{
    FakeFrameServices frame;
    QScrollArea view;
    view.setWidget(new QWidget);
    // Content of 2000 pixels in a view of 200 gives both bars a range to scroll.
    view.widget()->resize(2000, 2000);
    view.resize(200, 200);
    ScrollPanesTogetherThroughFrame(view, &frame);
    // The frame passes the request on to both panes, this one included.
    frame.onScroll = [&view](int action) {
        // Both bars are triggered whichever one began the request, so the view must hold back the
        // echo from the other bar too.
        view.horizontalScrollBar()->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
        view.verticalScrollBar()->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
    };
    view.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(frame.scrolls,
              (std::vector<Scroll>{{FrameServices::ScrollDirection::Horizontal, QAbstractSlider::SliderSingleStepAdd}}));

    // Once done, the next request goes to the frame again.
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(frame.scrolls.size(), 2u);
    EXPECT_EQ(frame.scrolls[1], Scroll(FrameServices::ScrollDirection::Vertical, QAbstractSlider::SliderPageStepAdd));
}

}  // namespace
