/*
 * Checks which drawn strokes are taken as underlines of a text line, and what that does to both.
 * Mark puts the strokes into a set of page items, runs the detection over the lines and returns
 * the changed lines with the number of items left. A stroke that counts sets the attribute bytes
 * of the characters it underlines to 1 and leaves the items; one that does not count stays there
 * and marks nothing. ExpectCases tries a list of strokes against one line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageFixtures.h"
#include "export/UnderlineDetection.h"

namespace {

// A zero byte would end a string literal early, so expected attributes are built from numbers.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int value : values) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

struct Marked {
    std::vector<TextLineItem> lines;
    int itemsLeft = 0;
};

Marked Mark(std::vector<TextLineItem> lines, std::vector<std::vector<double>> strokes, double maxDistance = 4.5)
{
    PageItems items;
    for (std::vector<double>& stroke : strokes) {
        items.Add("line", std::move(stroke));
    }
    // 0.6 is the limit on slope. maxDistance is measured in x-heights, not in page units.
    MarkUnderlines(items.set, lines, 0.6, maxDistance);
    return Marked{std::move(lines), static_cast<int>(items.set.groups.size())};
}

// A line of ten boxes 100 wide from x = 0, characters 0 to 9, rising 0.1 per unit.
TextLineItem SlopedTenBoxLine()
{
    TextLineItem line = MakeLine(0, 1000, 300, 15, u"abcdefghij");
    // A stroke has to change by 10 in y over one box of 100 to run parallel to this line.
    line.slope = 0.1;
    // The boxes from MakeLine have to go first. The four vectors run in parallel, so they are
    // emptied and refilled together.
    line.boxLeft.clear();
    line.boxRight.clear();
    line.boxFirstChar.clear();
    line.boxLastChar.clear();
    for (int k = 0; k < 10; ++k) {
        line.boxLeft.push_back(100.0 * k);
        line.boxRight.push_back(100.0 * (k + 1));
        line.boxFirstChar.push_back(k);
        line.boxLastChar.push_back(k);
    }
    return line;
}

struct StrokeCase {
    const char* name;
    std::vector<double> stroke;
    bool underlines;
};

void ExpectCases(const TextLineItem& line, const std::vector<StrokeCase>& cases, const std::string& underlined)
{
    for (const StrokeCase& c : cases) {
        // Each stroke meets a fresh copy of the line, so no case can mark or use up something for
        // the next.
        const Marked marked = Mark({line}, {c.stroke});
        const std::string expected = c.underlines ? underlined : std::string(line.text.size(), '\0');
        EXPECT_EQ(marked.lines[0].attributes, expected) << c.name;
        EXPECT_EQ(marked.itemsLeft, c.underlines ? 0 : 1) << c.name;
    }
}

// The base is at 300 and the x-height is 40, which puts the stroke at 340. It overhangs the line
// by 5 at both ends and is still taken.
TEST(UnderlineDetection, AStrokeOneXHeightBelowTheBaseUnderlinesTheLineAndLeavesTheItems)
{
    const Marked marked = Mark({MakeLine(100, 500, 300, 40)}, {{95, 340, 505, 340}});
    EXPECT_EQ(marked.lines[0].attributes, Bytes({1, 1, 1, 1}));
    EXPECT_EQ(marked.itemsLeft, 0);
}

// The five old bytes have to go even when there is no stroke at all; three characters leave three
// zero bytes.
TEST(UnderlineDetection, EveryAttributeIsClearedFirstAndSizedToTheText)
{
    TextLineItem line = MakeLine(100, 500, 300, 40, u"abc");
    line.attributes = "xyzzy";
    const Marked marked = Mark({line}, {});
    EXPECT_EQ(marked.lines[0].attributes, Bytes({0, 0, 0}));
}

// The limit itself is excluded: 60 / 100 is 0.6 and is turned down, while 59 / 100 passes.
TEST(UnderlineDetection, SteepnessTests)
{
    // A short line, so only the slope and the end distances decide.
    ExpectCases(MakeLine(100, 200, 300, 40),
                {
                    {"slope 0.6 is not an underline", {100, 340, 200, 400}, false},
                    {"slope 0.59 is", {100, 340, 200, 399}, true},
                    {"a vertical stroke is skipped", {150, 300, 150, 380}, false},
                    // Passes the slope test (0 / 0), but a point always costs 8 box widths.
                    {"coincident ends are judged by the cost and stay", {150, 340, 150, 340}, false},
                },
                Bytes({1, 1, 1, 1}));
}

// Ends are measured from one x-height below the base, here 340. At 420 each end is 80 / 40 = 2
// x-heights off, 4.0 together, which is too much; at 419 the sum is 3.95. The stroke from 600 to
// 900 has the right height but lies beyond the line's end at 500.
TEST(UnderlineDetection, DistanceAndEndTests)
{
    ExpectCases(MakeLine(100, 500, 300, 40),
                {
                    {"ends 2 x-heights off, endSum 4.0", {100, 420, 500, 420}, false},
                    {"endSum just under 4.0", {100, 419, 500, 419}, true},
                    {"a stroke beside the line", {600, 340, 900, 340}, false},
                },
                Bytes({1, 1, 1, 1}));
    // The stroke's middle lies exactly 4.5 x-heights from the line's centre:
    // not an underline; one unit nearer it underlines the last box.
    std::string lastBox(10, '\0');
    lastBox[9] = 1;
    // The line's centre is at x 500, half an x-height above the base there: 300 + 50 - 7.5 =
    // 342.5. The first stroke has its middle at 410, which is 67.5 away or exactly 4.5 times 15;
    // the second, at 409, is 66.5 away.
    ExpectCases(SlopedTenBoxLine(),
                {
                    {"4.5 x-heights away", {900, 405, 1000, 415}, false},
                    {"just nearer than 4.5", {900, 404, 1000, 414}, true},
                },
                lastBox);
}

// The stroke runs under all five characters, yet the full stop and the exclamation mark at the
// ends keep their 0.
TEST(UnderlineDetection, LeadingAndTrailingPunctuationIsNotUnderlined)
{
    const Marked marked = Mark({MakeLine(100, 500, 300, 40, u".abc!")}, {{95, 340, 505, 340}});
    EXPECT_EQ(marked.lines[0].attributes, Bytes({0, 1, 1, 1, 0}));
}

// The two lines are alike, so their order decides. The first takes the stroke out of the items,
// and the second finds nothing left.
TEST(UnderlineDetection, OneStrokeUnderlinesOnlyTheFirstLineThatTakesIt)
{
    const Marked marked = Mark({MakeLine(100, 500, 300, 40), MakeLine(100, 500, 300, 40)}, {{95, 340, 505, 340}});
    EXPECT_EQ(marked.lines[0].attributes, Bytes({1, 1, 1, 1}));
    EXPECT_EQ(marked.lines[1].attributes, Bytes({0, 0, 0, 0}));
    EXPECT_EQ(marked.itemsLeft, 0);
}

// The second stroke lies 5 units lower, an eighth of an x-height, and is taken as well. It must
// set the same bytes to 1 again rather than switch them back.
TEST(UnderlineDetection, ADoubleUnderlineStaysUnderlined)
{
    const Marked marked = Mark({MakeLine(100, 500, 300, 40)}, {{95, 340, 505, 340}, {98, 345, 502, 345}});
    EXPECT_EQ(marked.lines[0].attributes, Bytes({1, 1, 1, 1}));
    EXPECT_EQ(marked.itemsLeft, 0);
}

// The x-height is the base minus the mean. Distances are divided by it, so 0 gives no usable
// distance and a negative value turns the sign around, which would slip under an upper limit.
TEST(UnderlineDetection, ALineWithoutPositiveXHeightCapturesNothing)
{
    TextLineItem inverted = MakeLine(100, 500, 300, 40);
    inverted.mean = 340;  // x-height -40
    TextLineItem flat = MakeLine(100, 500, 300, 40);
    flat.mean = 300;
    // The stroke passes both and is taken by the proper line after them.
    const Marked marked = Mark({inverted, flat, MakeLine(100, 500, 300, 40)}, {{95, 340, 505, 340}});
    EXPECT_EQ(marked.lines[0].attributes, Bytes({0, 0, 0, 0}));
    EXPECT_EQ(marked.lines[1].attributes, Bytes({0, 0, 0, 0}));
    EXPECT_EQ(marked.lines[2].attributes, Bytes({1, 1, 1, 1}));
}

TEST(UnderlineDetection, CharacterRangesOutsideTheTextAreClamped)
{
    TextLineItem wide = MakeLine(100, 500, 300, 40, u"ab");
    // Used as they are, -5 and 7 would reach outside the two attribute bytes; clamped, they become
    // 0 and 1.
    wide.boxFirstChar = {-5};
    wide.boxLastChar = {7};
    EXPECT_EQ(Mark({wide}, {{95, 340, 505, 340}}).lines[0].attributes, Bytes({1, 1}));
    // An empty text (last character -1) takes the stroke and marks nothing.
    const Marked empty = Mark({MakeLine(100, 500, 300, 40, u"")}, {{95, 340, 505, 340}});
    EXPECT_EQ(empty.lines[0].attributes, "");
    EXPECT_EQ(empty.itemsLeft, 0);
}

TEST(UnderlineDetection, OtherKindsAndShortVectorsStay)
{
    PageItems items;
    // The rectangle lies just where an underline would, but its kind rules it out. The line after
    // it holds three values instead of four, so its second end is incomplete and must not be read.
    items.Add("rectangle", Rectangle(95, 330, 505, 350));
    items.Add("line", {95, 340, 505});
    std::vector<TextLineItem> lines{MakeLine(100, 500, 300, 40)};
    MarkUnderlines(items.set, lines, 0.6, 4.5);
    EXPECT_EQ(items.set.groups.size(), 2u);
    EXPECT_EQ(lines[0].attributes, Bytes({0, 0, 0, 0}));
}

}  // namespace
