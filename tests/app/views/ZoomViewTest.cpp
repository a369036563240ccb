/*
 * Tests the arithmetic that fits a page into a window and the scrolling view that shows it. Scale
 * counts page units per pixel, so a larger scale makes a smaller page and zooming in lowers the
 * number. The table tests check the pure functions; the view tests drive a real widget between fit
 * mode, where the scale follows the window, and a fixed scale set by SetScale. Stepping reads the
 * centre before a scale change and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <QPainter>

#include "app/views/ZoomGeometry.h"
#include "app/views/ZoomView.h"

namespace {

struct FitCase {
    int pageWidth;
    int pageHeight;
    int clientWidth;
    int clientHeight;
    bool fits;
    ZoomSize scrollSize;
    double scale;
};

class FitPageTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitPageTest, FitsWithAMarginOrLeavesTheViewAlone)
{
    const FitCase c = GetParam();
    const auto fit = FitPageToClient(c.pageWidth, c.pageHeight, c.clientWidth, c.clientHeight);
    // Asserted, not expected: going on with an empty optional would make the dereference below
    // undefined.
    ASSERT_EQ(fit.has_value(), c.fits);
    if (c.fits) {
        EXPECT_EQ(fit->scrollSize, c.scrollSize);
        EXPECT_NEAR(fit->scale, c.scale, 5e-5);
    }
}

// The fitted sizes agree with filling the client first and then taking 8 off both sides. For a 17
// by 30 client, width 17 gives height 17 * 2970 / 2100 = 24, so the result is 9 by 16 and the
// scale is 2970 / 16 = 185.625.
INSTANTIATE_TEST_SUITE_P(Cases, FitPageTest,
                         ::testing::Values(FitCase{2100, 2970, 408, 578, true, {400, 569}, 5.2197},
                                           FitCase{2970, 2100, 578, 408, true, {569, 400}, 5.2197},  // landscape
                                           FitCase{2100, 2970, 6, 300, false, {}, 0.0},   // under 9 px wide
                                           FitCase{2100, 2970, 300, 8, false, {}, 0.0},   // fitted under 9 high
                                           FitCase{2100, 2970, 17, 30, true, {9, 16}, 185.625},
                                           FitCase{0, 0, 400, 400, false, {}, 0.0},
                                           FitCase{-5, 10, 400, 400, false, {}, 0.0},
                                           // no overflow from a huge page
                                           FitCase{2000000000, 2000000000, 2000000000, 1000, true, {992, 992},
                                                   2016129.0323}));

TEST(ZoomGeometryTest, StepsAndPrintViewport)
{
    // A step changes the scale by 1. Zooming in from 1.0 is refused, as it would reach 0; zooming
    // out is refused at 16.0 but not just below it, so 15.5 ends at 16.5.
    EXPECT_EQ(ZoomInStep(4.0), 3.0);
    EXPECT_EQ(ZoomInStep(1.5), 0.5);
    EXPECT_EQ(ZoomInStep(1.0), 1.0);
    EXPECT_EQ(ZoomOutStep(15.5), 16.5);
    EXPECT_EQ(ZoomOutStep(16.0), 16.0);
    // Page units are tenths of a millimetre, 254 to the inch: 2100 * 600 / 254 = 4960.6, cut to
    // 4960.
    EXPECT_EQ(PrintViewport(600, 600, 2100, 2970), (ZoomSize{4960, 7015}));
    EXPECT_EQ(ScrollSizeAtScale(2100, 2970, 4.0), (ZoomSize{525, 742}));
}

// The zoom view with a page that draws nothing.
class TestZoomView final : public CZoomView {
public:
    TestZoomView() { resize(416, 586); }

protected:
    void DrawPage(QPainter&) override {}
};

TEST(ZoomViewTest, FitModeFollowsThePageAndTheWindow)
{
    TestZoomView view;
    view.show();
    view.SetPageSize(2100, 2970);
    EXPECT_TRUE(view.IsFitMode());
    const ZoomSize fitted = view.ScrollSize();
    EXPECT_GT(fitted.width, 0);
    view.SetPageSize(2100, 2970);  // the same size again
    EXPECT_EQ(view.ScrollSize(), fitted);

    // Sizes without a positive area are ignored, leaving the earlier page and its fit in place.
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{-5, 10}}) {
        view.SetPageSize(width, height);
        EXPECT_EQ(view.PageWidth(), 2100);
        EXPECT_EQ(view.ScrollSize(), fitted);
    }
    const double fitScale = view.GetScale();
    view.SetScale(fitScale);  // the same value still leaves fit mode
    EXPECT_FALSE(view.IsFitMode());
    view.resize(200, 200);
    EXPECT_EQ(view.GetScale(), fitScale);
    view.FitPage();
    EXPECT_TRUE(view.IsFitMode());
    // A smaller window means more page units per pixel, so the refitted scale is larger.
    EXPECT_GT(view.GetScale(), fitScale);
}

TEST(ZoomViewTest, ClientAndPagePointsRoundTrip)
{
    TestZoomView view;
    view.show();
    view.SetPageSize(2100, 2970);
    view.SetScale(2.0);
    const Point page{700, 900};
    const QPoint client = view.PageToClient(page);
    const Point back = view.ClientToPage(client);
    EXPECT_LE(std::abs(back.x - page.x), 1);
    EXPECT_LE(std::abs(back.y - page.y), 1);
}

struct StepCase {
    double start;
    bool zoomIn;
    std::vector<double> scales;
};

class ZoomStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(ZoomStepTest, StepsKeepTheCentrePoint)
{
    const StepCase c = GetParam();
    TestZoomView view;
    view.show();
    view.SetPageSize(2100, 2970);
    view.SetScale(c.start);
    view.CentreOn(Point{1000, 1500});
    for (const double expected : c.scales) {
        const Point centre = view.CentrePoint();
        const double next = c.zoomIn ? ZoomInStep(view.GetScale()) : ZoomOutStep(view.GetScale());
        // A refused step returns the same scale, and then the view is left untouched.
        if (next != view.GetScale()) {
            view.SetScale(next);
            view.CentreOn(centre);
        }
        EXPECT_DOUBLE_EQ(view.GetScale(), expected);
        const Point after = view.CentrePoint();
        // Within a page unit, or within the pixel the scale makes of one.
        const double tolerance = std::max(1.0, view.GetScale());
        // A page that fits across the viewport cannot scroll that way, so its centre cannot be
        // held and is not checked.
        if (view.ScrollSize().width > view.viewport()->width()) {
            EXPECT_LE(std::abs(after.x - centre.x), tolerance) << expected;
        }
        if (view.ScrollSize().height > view.viewport()->height()) {
            EXPECT_LE(std::abs(after.y - centre.y), tolerance) << expected;
        }
    }
}

// A repeated last value is a step that was refused. 2.7 - 1 - 1 gives 0.7000000000000002 in binary
// arithmetic, not 0.7.
INSTANTIATE_TEST_SUITE_P(Cases, ZoomStepTest,
                         ::testing::Values(StepCase{4.0, true, {3.0, 2.0, 1.0, 1.0}},
                                           StepCase{2.7, true, {1.7, 0.7000000000000002, 0.7000000000000002}},
                                           StepCase{15.5, false, {16.5, 16.5}}));

TEST(ZoomViewTest, CopyZoomTakesScaleModeSizeAndPosition)
{
    TestZoomView source;
    TestZoomView copy;
    source.show();
    copy.show();
    source.SetPageSize(2970, 2100);
    source.SetScale(1.5);
    source.CentreOn(Point{2000, 1500});
    copy.SetPageSize(2970, 2100);  // the same size: CopyZoom must still apply it
    copy.CopyZoom(source);
    EXPECT_EQ(copy.GetScale(), 1.5);
    EXPECT_FALSE(copy.IsFitMode());
    EXPECT_EQ(copy.ScrollSize(), source.ScrollSize());
    // Equal centres rely on both windows having the same size, which the TestZoomView constructor
    // sets.
    EXPECT_EQ(copy.CentrePoint(), source.CentrePoint());
}

}  // namespace
