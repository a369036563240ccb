/*
 * Checks an arrow head made of a tip, two barbs and a flag that closes the base. HeadWith builds
 * the heads; the tests then cover the width and length classes, the distance to the outline,
 * validity, drawing and the reading of the text form. The closed flag matters in several of them,
 * since it adds the base between the barbs to the outline and changes the drawing call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "ink/text/NumberText.h"
#include "shapes/fits/ArrowHead.h"
#include "testing/ink/CallFormat.h"
#include "support/RecordingCanvas.h"

namespace {

using namespace call_format;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

ArrowHead HeadWith(Point2d tip, Point2d barb1, Point2d barb2, bool closed = false)
{
    ArrowHead head;
    head.tip = tip;
    head.barb1 = barb1;
    head.barb2 = barb2;
    head.closed = closed;
    return head;
}

TEST(ArrowHeadClasses, SizeClassesStepEvery25Point6Units)
{
    struct Case {
        double barbDistance;
        double tipDistance;
        int widthClass;
        int lengthClass;
    };
    // The class is the distance divided by 25.6, rounded down and limited to 2. So 30 gives 1 and
    // 60 gives 2, while 51.1 stays just below two steps and 51.2 reaches them. The last row checks
    // that huge values still end at 2.
    const Case cases[] = {
        {30, 60, 1, 2}, {25, 25, 0, 0}, {25.6, 25.6, 1, 1}, {51.1, 51.2, 1, 2}, {0, 0, 0, 0}, {1e12, 1e300, 2, 2},
    };
    for (const Case& c : cases) {
        // The barbs lie on the x axis and the tip stands above their middle, so its y value is the
        // head's length and the two distances can be chosen independently.
        const double middle = c.barbDistance / 2;
        const ArrowHead head = HeadWith({middle, c.tipDistance}, {0, 0}, {c.barbDistance, 0});
        EXPECT_EQ(head.WidthClass(), c.widthClass) << c.barbDistance;
        EXPECT_EQ(head.LengthClass(), c.lengthClass) << c.tipDistance;
    }
    // Converting NaN or infinity to an integer is undefined in C++, so the classes for such heads
    // need fixed answers of their own.
    const ArrowHead broken = HeadWith({std::nan(""), 0}, {0, 0}, {kInfinity, 0});
    EXPECT_EQ(broken.WidthClass(), 2);   // infinitely wide
    EXPECT_EQ(broken.LengthClass(), 0);  // a NaN length
}

TEST(ArrowHeadGeometry, DistanceValidityAndDrawing)
{
    ArrowHead head = HeadWith({0, 0}, {-10, 10}, {10, 10});
    // The nearest point of either barb line is 10 / sqrt(2) away, and its square is 50. With the
    // base included the distance would be 0, because (0, 10) lies on it.
    EXPECT_EQ(head.SquaredDistance({0, 10}), 50.0);  // the barbs only: the base is open
    head.closed = true;
    // The base at y = 10 is now part of the outline and lies 2 away, so the square is 4; the barbs
    // are farther off, at 72.
    EXPECT_EQ(head.SquaredDistance({0, 12}), 4.0);
    EXPECT_TRUE(head.IsValid());
    // A head is invalid when its barbs coincide, and in the next check when the tip sits on a
    // barb.
    EXPECT_FALSE(HeadWith({0, 0}, {1, 1}, {1, 1}).IsValid());
    EXPECT_FALSE(HeadWith({1, 1}, {1, 1}, {2, 0}).IsValid());

    // The tip stands between the barbs, so an open polyline through these points draws the two
    // barbs and leaves out the base. The closed head passes the same points as a polygon.
    const PointF points[] = {{-10, 10}, {0, 0}, {10, 10}};
    for (const bool closed : {false, true}) {
        head.closed = closed;
        RecordingCanvas canvas;
        head.Draw(canvas);
        EXPECT_EQ(canvas.calls,
                  (std::vector<std::string>{Call(closed ? "DrawPolygon" : "DrawLines", {Points(points, 3), Integer(3)})}));
    }
}

TEST(ArrowHeadText, FlagIsAnIntegerAndAnyNonZeroValueCloses)
{
    struct Case {
        const char* text;
        bool ok;
        bool closed;
    };
    // Six coordinates come first, then the flag. A missing flag, an unreadable flag and an
    // unreadable coordinate must each fail the stream.
    const Case cases[] = {
        {"1 2 3 4 5 6 0", true, false},
        {"1 2 3 4 5 6 1", true, true},
        {"1 2 3 4 5 6 7", true, true},
        {"1 2 3 4 5 6", false, false},
        {"1 2 3 4 5 6 x", false, false},
        {"1 2 3 4 5 x 1", false, false},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        ImbueClassic(in);
        ArrowHead head;
        head.ReadParams(in);
        EXPECT_EQ(!in.fail(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(head, HeadWith({1, 2}, {3, 4}, {5, 6}, c.closed)) << c.text;
        } else {
            EXPECT_EQ(head, ArrowHead{}) << c.text;  // a failed read changes nothing
        }
    }
}

}  // namespace
