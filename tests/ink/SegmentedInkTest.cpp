/*
 * Checks how SegmentedInk ties strokes to labelled groups and how it draws them. The tests build
 * small inks from one-point strokes, then read back the group of a stroke, the label of a group or
 * the page size. The drawing tests hand a RecordingCanvas to Draw and inspect its list of calls as
 * text, so the order of the calls matters as much as their arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ink/SegmentedInk.h"
#include "support/RecordingCanvas.h"

namespace {

// The unequal pen sides, 2 wide and 4 high, show up in the group boxes: a dot at (100, 100) gives
// 99, 98, 101, 102, half the pen on each side.
InkStroke DotAt(int x, int y)
{
    InkStroke stroke(PenStyle(0xff000000u, 2.0f, 4.0f, 1));
    stroke.path.points = {{x, y}};
    return stroke;
}

TEST(SegmentedInkLabels, OutOfRangeGroupsAreUndefined)
{
    SegmentedInk ink(2100, 2970);
    ink.AddLabel("text");
    ink.AddLabel("table");
    EXPECT_EQ(ink.GroupLabel(-1), "undefined");
    EXPECT_EQ(ink.GroupLabel(2), "undefined");
    EXPECT_EQ(ink.GroupLabel(1), "table");
}

TEST(SegmentedInkGroups, AddGroupAppendsWithTheNextIndex)
{
    SegmentedInk ink(2100, 2970);
    // This label takes index 0 without owning a stroke, so the group added below gets index 1.
    ink.AddLabel("drawing");
    for (int i = 0; i < 3; ++i) {
        ink.AddStroke(DotAt(i, i), -1);
    }
    ink.AddGroup("text", StrokeList{{DotAt(10, 10), DotAt(11, 11)}});

    EXPECT_EQ(ink.StrokeCount(), 5u);
    const std::vector<int> expected = {-1, -1, -1, 1, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ink.GroupOfStroke(i), expected[static_cast<std::size_t>(i)]) << i;
    }
    // An index outside 0 to 4 gives -1, the same answer as for a stroke in no group.
    EXPECT_EQ(ink.GroupOfStroke(-1), -1);
    EXPECT_EQ(ink.GroupOfStroke(5), -1);
}

TEST(SegmentedInkGroups, TextStrokeNeedsTheExactLabel)
{
    struct Case {
        const char* label;
        bool text;
    };
    const Case cases[] = {{"text", true}, {"Text", false}, {"text_line", false}, {"drawing", false}};
    for (const Case& c : cases) {
        SegmentedInk ink(100, 100);
        ink.AddGroup(c.label, StrokeList{{DotAt(1, 1)}});
        // Stroke 1 belongs to no group and index 2 is past the end, so neither may count as text,
        // even when group 0 does.
        ink.AddStroke(DotAt(2, 2), -1);
        EXPECT_EQ(ink.IsTextStroke(0), c.text) << c.label;
        EXPECT_FALSE(ink.IsTextStroke(1)) << c.label;
        EXPECT_FALSE(ink.IsTextStroke(2)) << c.label;
    }
}

TEST(SegmentedInkGroups, ClearResetAndSwap)
{
    SegmentedInk ink(2100, 2970);
    ink.AddGroup("table", StrokeList{{DotAt(1, 1)}});
    // Labels and memberships go, while the stroke itself stays.
    ink.ResetGroups();
    EXPECT_EQ(ink.StrokeCount(), 1u);
    EXPECT_EQ(ink.GroupOfStroke(0), -1);
    EXPECT_EQ(ink.LabelCount(), 0u);

    // The two inks differ in page size and in stroke count, so a Swap that left either behind
    // would be noticed.
    SegmentedInk other(10, 20);
    ink.Swap(other);
    EXPECT_EQ(ink.StrokeCount(), 0u);
    EXPECT_EQ(ink.Width(), 10);
    EXPECT_EQ(other.StrokeCount(), 1u);
    EXPECT_EQ(other.Height(), 2970);

    other.Clear();
    EXPECT_EQ(other.StrokeCount(), 0u);
    EXPECT_EQ(other.Width(), 2100);
}

TEST(SegmentedInkDraw, StrokesLastFirstThenBoxesLastFirst)
{
    SegmentedInk ink(2100, 2970);
    ink.AddGroup("text", StrokeList{{DotAt(10, 20), DotAt(30, 40)}});
    ink.AddStroke(DotAt(5, 5), -1);
    ink.AddGroup("table", StrokeList{{DotAt(100, 100)}});

    RecordingCanvas canvas;
    ink.Draw(canvas);
    // Strokes come in the order 3, 2, 1, 0, then the boxes of groups 1 and 0. The black of DotAt
    // gives way to the group colour, or to grey for stroke 2, which has no group. The box of group
    // 0 spans both its dots: 10 - 1, 20 - 2, 30 + 1, 40 + 2.
    const std::vector<std::string> expected = {
        "SetPenColor(0xff008c00)", "SetPenSize(2, 4)", "DrawPoint(100, 100)",
        "SetPenColor(0xff808080)", "SetPenSize(2, 4)", "DrawPoint(5, 5)",
        "SetPenColor(0xffc80000)", "SetPenSize(2, 4)", "DrawPoint(30, 40)",
        "SetPenColor(0xffc80000)", "SetPenSize(2, 4)", "DrawPoint(10, 20)",
        "SetPenSize(1, 1)", "SetDashed(true)", "SetFontSize(40)", "SetTextLineAlign(2)",
        "SetPenColor(0xff008c00)", "SetFillColor(0xff008c00)", "DrawRectangle(99, 98, 101, 102)",
        "DrawText(\"table\", 99, 98)",
        "SetPenColor(0xffc80000)", "SetFillColor(0xffc80000)", "DrawRectangle(9, 18, 31, 42)",
        "DrawText(\"text\", 9, 18)",
        "SetDashed(false)",
    };
    EXPECT_EQ(canvas.calls, expected);
}

TEST(SegmentedInkDraw, GroupColoursCycleThroughSix)
{
    struct Case {
        int group;
        std::uint32_t colour;
    };
    // Six colours repeat, so group 6 looks like group 0, and group 13 like group 1 because 13 % 6
    // is 1. Grey stands apart for -1.
    const Case cases[] = {{-1, 0xff808080}, {0, 0xffc80000}, {5, 0xff00648c}, {6, 0xffc80000}, {13, 0xff008c00}};
    for (const Case& c : cases) {
        EXPECT_EQ(SegmentedInk::GroupColour(c.group), c.colour) << c.group;
    }
}

TEST(SegmentedInkDraw, GroupsWithoutStrokesGetNoBox)
{
    SegmentedInk ink(2100, 2970);
    // Groups 0 to 5 have labels but no strokes, so the one rectangle counted below must belong to
    // group 6.
    for (int i = 0; i < 6; ++i) {
        ink.AddLabel("empty");
    }
    ink.AddStroke(DotAt(50, 50), 6);  // group 6: no label, colour of group 0

    RecordingCanvas canvas;
    ink.Draw(canvas);
    int rectangles = 0;
    for (const std::string& call : canvas.calls) {
        rectangles += call.starts_with("DrawRectangle") ? 1 : 0;
    }
    EXPECT_EQ(rectangles, 1);
    EXPECT_EQ(canvas.calls.front(), "SetPenColor(0xffc80000)");
    EXPECT_NE(std::find(canvas.calls.begin(), canvas.calls.end(), "DrawText(\"undefined\", 49, 48)"),
              canvas.calls.end());
}

TEST(SegmentedInkDraw, ResetGroupsDrawsGreyWithoutBoxes)
{
    SegmentedInk ink(2100, 2970);
    ink.AddGroup("text", StrokeList{{DotAt(10, 20)}});
    ink.ResetGroups();

    RecordingCanvas canvas;
    ink.Draw(canvas);
    // The box pass still sets its pen, dash and font state and ends the dashes, even with no group
    // to box.
    const std::vector<std::string> expected = {
        "SetPenColor(0xff808080)", "SetPenSize(2, 4)", "DrawPoint(10, 20)", "SetPenSize(1, 1)",
        "SetDashed(true)", "SetFontSize(40)", "SetTextLineAlign(2)", "SetDashed(false)",
    };
    EXPECT_EQ(canvas.calls, expected);
}

}  // namespace
