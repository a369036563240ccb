/*
 * Exercises one recognised text line: its text form, its geometry, the cost of an underline, its
 * export, its drawing and its recognition. Most tests start from SampleLine, whose fields are
 * exact in binary, so doubles can be compared with EXPECT_EQ. Drawing goes to a RecordingCanvas
 * that keeps the calls as strings, which makes their order part of each expectation. The
 * recognition tests script the engine's answer in the fixture's fake and check what Recognize
 * makes of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/recognition/ContentFixtures.h"
#include "tests/recognition/EngineFixture.h"
#include "ink/text/NumberText.h"
#include "recognition/AutoReplacementTable.h"
#include "recognition/EngineRecognizer.h"
#include "recognition/content/ContentTextLine.h"
#include "support/RecordingCanvas.h"

namespace {

using Calls = std::vector<std::string>;
using content_fixtures::StrokeOf;
using content_fixtures::Written;

// The guides are intercepts at x = 0 of lines sharing one slope, with y growing downward, so the
// descender has the largest value and the ascender the smallest. Base and mean are 20 apart, the
// x-height that the underline costs are measured in.
ContentTextLine SampleLine(std::u16string text)
{
    ContentTextLine line;
    line.strokes.strokes.push_back(StrokeOf({{10, 20}, {30, 5}}, PenStyle(0xff123456, 4.0f, 6.0f, 0)));
    line.slope = 0.25;
    line.descender = 130.5;
    line.base = 100.0;
    line.mean = 80.0;
    line.ascender = 60.0;
    line.leftX = 10.0;
    line.rightX = 210.0;
    line.text = std::move(text);
    return line;
}

// Reads the text into a line that holds "old" first, so a failed read shows as
// the old text kept.
ContentTextLine ReadInto(const std::string& text, bool& ok)
{
    ContentTextLine line;
    line.text = u"old";
    std::istringstream in(text);
    ImbueClassic(in);
    line.Read(in);
    ok = !in.fail();
    return line;
}

TEST(ContentTextLineTextForm, RoundTripsTextAndGeometry)
{
    const std::u16string texts[] = {u"hello", u"a\U0001F600b", u" ", u"\u00e9\u4e2d"};
    // The texts cover a surrogate pair, a lone space that a whitespace-skipping read would lose,
    // and characters outside ASCII.
    for (const std::u16string& text : texts) {
        const ContentTextLine line = SampleLine(text);
        bool ok = false;
        const ContentTextLine read = ReadInto(Written(line), ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(read.text, text);
        EXPECT_EQ(read.strokes, line.strokes);
        EXPECT_EQ(read.slope, 0.25);
        EXPECT_EQ(read.descender, 130.5);
        EXPECT_EQ(read.base, 100.0);
        EXPECT_EQ(read.mean, 80.0);
        EXPECT_EQ(read.ascender, 60.0);
        EXPECT_EQ(read.leftX, 10.0);
        EXPECT_EQ(read.rightX, 210.0);
    }
}

TEST(ContentTextLineTextForm, WritesNumbersLengthTabAndUtf16Le)
{
    ContentTextLine line;
    line.slope = 0.5;
    line.text = u"A\U0001F600";
    // The strokes come first ("0"), then seven numbers starting with the slope, then the length, a
    // tab and the text. The length is 3 because it counts UTF-16 units: one for A and two for the
    // pair D83D DE00, each written low byte first. The explicit 26 is needed because the literal
    // holds zero bytes that would otherwise end the string.
    EXPECT_EQ(Written(line), std::string("0\n0.5 0 0 0 0 0 0 3\tA\0\x3d\xd8\x00\xde", 26));
}

struct ReadCase {
    const char* name;
    std::string text;
    bool ok;
    std::u16string expected;  // the text afterwards ("old" when the read failed)
};

TEST(ContentTextLineTextForm, ReadsEveryFormAndFailsOnDamage)
{
    // An empty stroke list and all seven numbers. Most cases append only the length, a separator
    // and the characters, so a failure there comes from the text part.
    const std::string numbers = "0\n0 0 100 80 0 10 200 ";
    // The character after the length picks the encoding: a tab means two bytes per unit, a space
    // means one windows-1252 byte per character, so 0x80 reads as the euro sign U+20AC. Length 0
    // is valid in both and gives a single space. The literal "\x80" "ab" is split because the hex
    // escape would otherwise swallow the letters. The truncated cases promise more than follows,
    // such as 3 units with only 3 bytes.
    const ReadCase cases[] = {
        {"utf-16", numbers + std::string("2\tA\0B\0", 6), true, u"AB"},
        {"utf-16 length 0", numbers + "0\t", true, u" "},
        {"windows-1252", numbers + "3 \x80" "ab", true, u"\u20acab"},
        {"windows-1252 length 0", numbers + "0 ", true, u" "},
        {"utf-16 truncated", numbers + std::string("3\tA\0B", 5), false, u"old"},
        {"windows-1252 truncated", numbers + "4 ab", false, u"old"},
        {"negative length", numbers + "-1\t", false, u"old"},
        {"no separator", numbers + "1", false, u"old"},
        {"missing number", "0\n0 0 100 80 0 10 ", false, u"old"},
        {"damaged strokes", "1\n", false, u"old"},
        {"huge length", numbers + "2147483647\tAB", false, u"old"},
    };
    for (const ReadCase& c : cases) {
        bool ok = false;
        const ContentTextLine line = ReadInto(c.text, ok);
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(line.text, c.expected) << c.name;
    }
}

TEST(ContentTextLineGeometry, CentreOnTheMiddleBetweenBaseAndMean)
{
    const ContentTextLine line = SampleLine(u"x");
    EXPECT_EQ(line.CentreX(), 110.0);
    // The middle of the guides, (100 + 80) / 2 = 90, is an intercept, so the slope's rise at the
    // centre x is added: 27.5 + 90 = 117.5.
    EXPECT_EQ(line.CentreY(), 0.25 * 110.0 + 90.0);
}

TEST(ContentTextLineUnderlineCost, ZeroForTheIdealUnderlineAndHighAwayFromIt)
{
    ContentTextLine line = SampleLine(u"x");
    line.slope = 0.0;
    struct Case {
        const char* name;
        Point2d p;
        Point2d q;
        double expected;
    };
    // Ideal: y = base + x-height = 120, x from 10 to 210; the width is 201.
    const Case cases[] = {
        {"ideal", {10.0, 120.0}, {210.0, 120.0}, 0.0},
        {"reversed ends", {210.0, 120.0}, {10.0, 120.0}, 0.0},
        {"on the base line", {10.0, 100.0}, {210.0, 100.0}, 0.5},
        {"half as long", {10.0, 120.0}, {110.0, 120.0}, 100.0 / 201.0 * 1.8},
        {"five x-heights too low", {10.0, 220.0}, {210.0, 220.0}, 2.5},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(line.UnderlineCost(c.p, c.q), c.expected, 1e-12) << c.name;
    }
    EXPECT_GT(line.UnderlineCost({-500.0, 400.0}, {900.0, 400.0}), 1.0);
}

TEST(ContentTextLineUnderlineCost, CoincidingGuideLinesGiveAFiniteCostOfAtLeastOne)
{
    ContentTextLine line = SampleLine(u"x");
    // The x-height becomes 0, which as a plain divisor would give infinity or NaN. The cost must
    // stay finite, yet be no lower than 1.
    line.mean = line.base;
    const double cost = line.UnderlineCost({10.0, 120.0}, {210.0, 120.0});
    EXPECT_TRUE(std::isfinite(cost));
    EXPECT_GE(cost, 1.0);
}

TEST(ContentTextLineExport, OneBoxOneRunAndASpacePerCharacter)
{
    const TextLineItem item = SampleLine(u"abc").ToTextLineItem();
    TextLineItem expected;
    expected.slope = 0.25;
    expected.descender = 130.5;
    expected.base = 100.0;
    expected.mean = 80.0;
    expected.ascender = 60.0;
    expected.boxLeft = {10.0};
    expected.boxRight = {210.0};
    expected.boxFirstChar = {0};
    // Character ranges include their last index, so three characters run from 0 to 2, in the box
    // as well as in the run.
    expected.boxLastChar = {2};
    expected.text = u"abc";
    expected.attributes = "   ";
    // The colour drops the ff alpha byte of the pen's 0xff123456, and the size 5 lies midway
    // between the pen's 4 and 6.
    expected.runs = {FormatRun{0x123456, 5.0f, 0, 2}};
    EXPECT_EQ(item, expected);
    const TextLineItem copy = item;
    EXPECT_EQ(copy, item);
}

TEST(ContentTextLineDrawing, CentredInTheInkColourBoldForAThickPen)
{
    struct Case {
        float penSize;
        const char* fontStyle;
    };
    // The limit for bold lies above 8: a pen of exactly 8 still draws in the regular style 0,
    // while 8.5 gives style 1.
    const Case cases[] = {{8.0f, "SetFontStyle(0)"}, {8.5f, "SetFontStyle(1)"}};
    for (const Case& c : cases) {
        ContentTextLine line = SampleLine(u"hi");
        line.strokes.strokes[0].pen = PenStyle(0xff123456, c.penSize, c.penSize, 0);
        RecordingCanvas canvas;
        line.Draw(canvas);
        EXPECT_EQ(canvas.calls, (Calls{"SetFillColor(0xff123456)", c.fontStyle, "SetTextAlign(1)",
                                       "SetTextLineAlign(1)", "DrawText(\"hi\", 110, 117.5)"}));
    }
}

TEST(ContentTextLineDrawing, AtAPointUnderlinedOrSelected)
{
    const ContentTextLine line = SampleLine(u"hi");
    RecordingCanvas canvas;
    line.DrawAt(canvas, {5.0, 6.0}, true);
    line.DrawSelectedAt(canvas, {5.0, 6.0}, false);
    // DrawAt and DrawSelectedAt set no alignment, unlike Draw. Selection inverts the colour but
    // keeps its alpha: ff - 12 = ed, ff - 34 = cb, ff - 56 = a9. Style 4 is the underline bit.
    EXPECT_EQ(canvas.calls, (Calls{"SetFillColor(0xff123456)", "SetFontStyle(4)", "DrawText(\"hi\", 5, 6)",
                                   "SetFillColor(0xffedcba9)", "SetFontStyle(0)", "DrawText(\"hi\", 5, 6)"}));
    // Font size 50: two units are 60 wide and 50 high, from the point at alignment 0.
    const Box2d box = line.MeasureAt(canvas, {5.0, 6.0}, false);
    EXPECT_EQ(box, (Box2d{5.0, 6.0, 65.0, 56.0}));
}

TEST(ContentTextLineDrawing, ALineWithoutInkDrawsNothing)
{
    ContentTextLine line = SampleLine(u"hi");
    line.strokes = StrokeList{};
    RecordingCanvas canvas;
    line.Draw(canvas);
    line.DrawAt(canvas, {1.0, 2.0}, false);
    line.DrawSelectedAt(canvas, {1.0, 2.0}, true);
    EXPECT_TRUE(canvas.calls.empty());
    // The export still needs a run when there is no pen to take it from, so a fixed colour and
    // size stand in, covering both characters.
    EXPECT_EQ(line.ToTextLineItem().runs, (std::vector<FormatRun>{FormatRun{0x0000b0, 3.0f, 0, 1}}));
}

TEST(ContentTextLineText, CopyAndSwap)
{
    ContentTextLine line = SampleLine(u"first");
    std::u16string text;
    line.Text(text);
    EXPECT_EQ(text, u"first");
    std::u16string other = u"second";
    line.SwapText(other);
    // That the other string receives "first" also shows that Text copied and did not move the
    // line's text out.
    EXPECT_EQ(line.text, u"second");
    EXPECT_EQ(other, u"first");
}

class ContentTextLineRecognition : public EngineFixture {};

TEST_F(ContentTextLineRecognition, EmptyEngineTextBecomesASpaceAndTheBoxGivesTheGuides)
{
    fake.runs = {FakeRun{{}, 1, FakeResult{true, u"", true, {}}}};
    EngineRecognizer engine(0, 2, false, true);
    AutoReplacementTable replacements;
    ContentTextLine line;
    // One horizontal stroke: no turning point, so the box-based guides stay.
    line.strokes.strokes.push_back(StrokeOf({{10, 100}, {200, 100}}));
    line.Recognize(engine, replacements);
    EXPECT_EQ(line.text, u" ");
    // The engine must receive the ink points unchanged.
    EXPECT_EQ(fake.Strokes(), (std::vector<std::vector<Point>>{{{10, 100}, {200, 100}}}));
    // The ink box grows by half the pen (3) around the points.
    EXPECT_EQ(line.leftX, 8.5);
    EXPECT_EQ(line.rightX, 201.5);
    EXPECT_EQ(line.slope, 0.0);
    // The box's bottom and top serve as base and mean, 3 apart. Descender and ascender lie one
    // such height further out: 101.5 + 3 = 104.5 and 98.5 - 3 = 95.5.
    EXPECT_EQ(line.descender, 2.0 * 101.5 - 98.5);
    EXPECT_EQ(line.base, 101.5);
    EXPECT_EQ(line.mean, 98.5);
    EXPECT_EQ(line.ascender, 2.0 * 98.5 - 101.5);
    // The replaced text is a real character, so it is written with length 1 and the two bytes of a
    // space, not with length 0.
    EXPECT_NE(Written(line).find(std::string("1\t \0", 4)), std::string::npos);
}

TEST_F(ContentTextLineRecognition, ReplacementsApplyToTheEngineText)
{
    fake.runs = {FakeRun{{}, 1, FakeResult{true, u"teh", true, {}}}};
    EngineRecognizer engine(0, 2, false, true);
    AutoReplacementTable replacements;
    replacements.Set(u"teh", u"the");
    ContentTextLine line;
    // The fake supplies the text whatever the ink is, so only the table can turn "teh" into "the".
    line.strokes.strokes.push_back(StrokeOf({{0, 0}, {10, 20}, {20, 0}}));
    line.Recognize(engine, replacements);
    EXPECT_EQ(line.text, u"the");
}

}  // namespace
