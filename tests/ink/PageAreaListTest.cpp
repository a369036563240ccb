/*
 * Tests the areas of a page: their text form, editing, the search for the area that holds a
 * stroke, and what follows from that choice. The search is the common thread, since settings,
 * conversion checks and stroke colours all depend on which area wins, with the page's global
 * settings used where none does. Stored settings and effective settings are kept apart: a missing
 * language changes the answer but not the area. FakePage stands for a page, and a recording canvas
 * captures the drawing order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ink/PageAreaList.h"
#include "ink/StrokeList.h"
#include "ink/text/NumberText.h"
#include "testing/ink/CallFormat.h"
#include "support/RecordingCanvas.h"

namespace {

// Keeps missing languages out of cases that are about modes only.
const LanguageInstalledTest kAllInstalled = [](int) { return true; };

InkStroke StrokeThrough(std::vector<Point> points, PenStyle pen = PenStyle())
{
    return InkStroke::FromPoints(pen, points.data(), points.data() + points.size());
}

// A page as the ink model keeps it: the strokes member is all the areas use.
struct FakePage {
    StrokeList strokes;
};

TEST(PageAreaText, ReadsTheAreaLine)
{
    std::istringstream in("10 20 300 400 2 3\n");
    ImbueClassic(in);
    PageArea area;
    area.Read(in);
    ASSERT_TRUE(in.good());
    // The four rectangle numbers come first and the settings follow on the same line; no style is
    // given, so it becomes 2.
    EXPECT_EQ(area, PageArea(IntRect(10, 20, 300, 400), AreaSettings(2, 3, 2)));

    std::ostringstream out;
    PageArea(IntRect(-5, 20, 300, 400), AreaSettings(8, 14, 0)).Write(out);
    EXPECT_EQ(out.str(), "-5 20 300 400 8 14 0\n");
}

TEST(PageAreaText, AFailedReadLeavesTheAreaUnchanged)
{
    const PageArea original(IntRect(1, 2, 3, 4), AreaSettings(6, 1, 0));
    // In several of these texts the rectangle is valid and only the settings are wrong, so storing
    // the rectangle before the settings are read would show up here. The fifth text lacks nothing
    // but its line end, which is still required.
    for (const std::string text : {"10 20 300 400 9 0\n", "10 20 300 400 0 22\n", "10 20 300 400 0 0 3\n",
                                   "10 20 300\n", "10 20 300 400 2 3", "x 20 300 400 2 3\n"}) {
        std::istringstream in(text);
        ImbueClassic(in);
        PageArea area = original;
        area.Read(in);
        EXPECT_FALSE(in.good()) << text;
        EXPECT_EQ(area, original) << text;
    }
}

TEST(PageAreaListText, WritesTheSettingsLineTheCountAndTheAreas)
{
    PageAreaList list;
    list.AddArea(PageArea(IntRect(10, 20, 300, 400), AreaSettings(2, 3, 2)));
    list.AddArea(PageArea(IntRect(0, 0, 5, 5), AreaSettings(8, 14, 0)));
    std::ostringstream out;
    list.Write(out);
    // The first line is a settings line belonging to the list as a whole, the second is the count,
    // and then comes one line per area in list order. An empty list still writes the first two
    // lines.
    EXPECT_EQ(out.str(), "0 0\n2\n10 20 300 400 2 3\n0 0 5 5 8 14 0\n");

    std::istringstream in(out.str());
    ImbueClassic(in);
    PageAreaList read;
    read.Read(in);
    EXPECT_TRUE(in.good());
    EXPECT_EQ(read, list);

    std::ostringstream empty;
    PageAreaList().Write(empty);
    EXPECT_EQ(empty.str(), "0 0\n0\n");
}

TEST(PageAreaListText, ReadCases)
{
    // One area beforehand makes an untouched list differ from an emptied one.
    PageAreaList original;
    original.AddArea(PageArea(IntRect(1, 2, 3, 4), AreaSettings(6, 1, 0)));
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        std::size_t count;
    };
    // A failed read has to leave the old list whole, even when some areas were read well before
    // the failure. In "bad second area" the first area is valid and the second has style 7. The
    // huge count claims 2147483647 areas with one present, and must fail like any other short
    // input.
    const Case cases[] = {
        {"two areas", "0 0\n2\n1 1 9 9 0 0\n2 2 8 8 5 21 1\n", true, 2},
        {"no areas", "0 0\n0\n", true, 0},
        {"settings line with a style", "1 4 0\n1\n1 1 9 9 0 0\n", true, 1},
        {"bad settings line", "9 0\n0\n", false, 1},
        {"negative count", "0 0\n-1\n", false, 1},
        {"count larger than the areas", "0 0\n3\n1 1 9 9 0 0\n", false, 1},
        {"huge count", "0 0\n2147483647\n1 1 9 9 0 0\n", false, 1},
        {"bad second area", "0 0\n2\n1 1 9 9 0 0\n1 1 9 9 0 0 7\n", false, 1},
        {"count beyond int32", "0 0\n99999999999\n", false, 1},
        {"empty input", "", false, 1},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        ImbueClassic(in);
        PageAreaList list = original;
        list.Read(in);
        EXPECT_EQ(in.good(), c.ok) << c.name;
        EXPECT_EQ(list.Count(), c.count) << c.name;
        if (!c.ok) {
            // The count alone would not show a half-finished read: "count larger than the areas"
            // also supplies exactly one good area.
            EXPECT_EQ(list, original) << c.name;
        }
    }
}

TEST(PageAreaListEdit, AddInsertAndRemoveKeepTheOrder)
{
    const PageArea a(IntRect(0, 0, 1, 1), AreaSettings(0, 0, 2));
    const PageArea b(IntRect(0, 0, 2, 2), AreaSettings(1, 0, 2));
    const PageArea c(IntRect(0, 0, 3, 3), AreaSettings(2, 0, 2));
    PageAreaList list;
    list.AddArea(a);
    list.AddArea(c);
    // The order goes from a, c to a, b, c; inserting at index 3, the current count, then appends
    // and gives a, b, c, a. Removing the last and then the first leaves b, c.
    list.InsertArea(1, b);
    list.InsertArea(3, a);
    ASSERT_EQ(list.Count(), 4u);
    EXPECT_EQ(list.GetArea(1), b);
    list.RemoveLastArea();
    list.RemoveArea(0);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.GetArea(0), b);
    EXPECT_EQ(list.GetArea(1), c);

    AreaSettings other(6, 2, 1);
    // An exchange works in both directions: the area takes the new settings and the caller is left
    // holding the old ones, which is enough to put them back later.
    list.GetArea(0).ExchangeSettings(other);
    EXPECT_EQ(list.GetArea(0).settings, AreaSettings(6, 2, 1));
    EXPECT_EQ(other, AreaSettings(1, 0, 2));

    PageAreaList swapped;
    // Swapping with an empty list moves both areas over and leaves the source empty.
    swapped.Swap(list);
    EXPECT_EQ(swapped.Count(), 2u);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(PageAreaListSearch, EdgesBelongToTheAreaAndLaterAreasWin)
{
    PageAreaList list;
    list.AddArea(PageArea(IntRect(0, 0, 100, 100), AreaSettings(0, 0, 2)));
    list.AddArea(PageArea(IntRect(50, 50, 200, 200), AreaSettings(6, 0, 2)));
    struct Case {
        const char* name;
        IntRect box;
        int area;
    };
    // An area holds a box only if the whole box lies within it, edges included, so 101 against an
    // edge of 100 is already outside. Where areas overlap, the one added later wins.
    const Case cases[] = {
        {"touches the first area's edges from inside", IntRect(0, 0, 100, 100), 0},
        {"sticks out by one unit", IntRect(0, 0, 101, 100), -1},
        {"inside both: the later area", IntRect(60, 60, 90, 90), 1},
        {"inside the second only", IntRect(150, 150, 200, 200), 1},
        {"outside", IntRect(300, 300, 310, 310), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.FindAreaOfStroke(c.box), c.area) << c.name;
    }
    // (100, 100) is the far corner of the first area and also inside the second, so index 1 is
    // returned.
    EXPECT_EQ(list.FindAreaAt({100, 100}), 1);
    EXPECT_EQ(list.FindAreaAt({0, 0}), 0);
    EXPECT_EQ(list.FindAreaAt({201, 0}), -1);

    const InkStroke inBoth = StrokeThrough({{60, 60}, {90, 90}});
    // Containment asks one area alone, so the first area says yes here although the search below
    // prefers the second.
    EXPECT_TRUE(list.GetArea(0).ContainsStroke(inBoth));
    EXPECT_EQ(list.SettingsOfStroke(inBoth, AreaSettings(4, 0, 2)).mode, 6);
    const InkStroke outside = StrokeThrough({{300, 300}, {310, 310}});
    // With no area around the stroke, the settings passed in apply.
    EXPECT_EQ(list.SettingsOfStroke(outside, AreaSettings(4, 0, 2)).mode, 4);
}

TEST(PageAreaListModes, StrokesToConvertAndFormattedTextUseTheEffectiveModes)
{
    PageAreaList list;
    list.AddArea(PageArea(IntRect(0, 0, 100, 100), AreaSettings(8, 0, 2)));
    list.AddArea(PageArea(IntRect(200, 0, 300, 100), AreaSettings(5, 0, 2)));
    list.AddArea(PageArea(IntRect(400, 0, 500, 100), AreaSettings(2, 7, 2)));
    // Language 7 of the third area counts as missing under this test, while language 0 stays
    // available.
    const LanguageInstalledTest onlyEnglish = [](int index) { return index == 0; };
    const InkStroke inFormatted = StrokeThrough({{10, 10}, {20, 20}});
    const InkStroke inIgnored = StrokeThrough({{210, 10}, {220, 20}});
    // The alpha of 0x40 makes this stroke translucent; it must still count as a stroke to convert.
    const InkStroke inDutch = StrokeThrough({{410, 10}, {420, 20}}, PenStyle(0x40000000, 3, 3, 0));
    const InkStroke outside = StrokeThrough({{610, 10}, {620, 20}});
    struct Case {
        const char* name;
        std::vector<InkStroke> strokes;
        AreaSettings global;
        LanguageInstalledTest installed;
        bool toConvert;
        bool formatted;
    };
    // The two answers exclude each other in these cases: mode 8 counts as formatted text and not
    // as something to convert, and mode 5 counts as neither. With only language 0 installed, the
    // stroke in the third area drops from mode 2 to mode 5, so nothing is left to convert. A
    // stroke outside the areas follows the global settings, and one matching stroke is enough, as
    // the pair of strokes under global mode 8 shows.
    const Case cases[] = {
        {"formatted text only", {inFormatted}, AreaSettings(), kAllInstalled, false, true},
        {"ignored only", {inIgnored}, AreaSettings(), kAllInstalled, false, false},
        {"translucent stroke in a text area", {inDutch}, AreaSettings(), kAllInstalled, true, false},
        {"its language missing: ignored", {inDutch}, AreaSettings(), onlyEnglish, false, false},
        {"outside under global text", {outside}, AreaSettings(), onlyEnglish, true, false},
        {"outside under global ignore", {outside}, AreaSettings(5, 0, 2), kAllInstalled, false, false},
        {"outside under global formatted", {outside, inIgnored}, AreaSettings(8, 0, 2), kAllInstalled, false, true},
        {"no strokes", {}, AreaSettings(), kAllInstalled, false, false},
    };
    for (const Case& c : cases) {
        FakePage page;
        page.strokes.strokes = c.strokes;
        EXPECT_EQ(list.HasStrokesToConvert(page, c.global, c.installed), c.toConvert) << c.name;
        EXPECT_EQ(list.HasFormattedTextStrokes(page.strokes, c.global, c.installed), c.formatted) << c.name;
    }
    // The fallback replaces all three values, so language 7 does not survive in the effective
    // settings.
    EXPECT_EQ(list.EffectiveSettingsOfStroke(inDutch, AreaSettings(), onlyEnglish), AreaSettings(5, 0, 2));
    EXPECT_EQ(list.GetArea(2).settings, AreaSettings(2, 7, 2));  // stored settings untouched
}

TEST(PageAreaListRotate, TurnsTheRectanglesAndKeepsTheSettings)
{
    PageAreaList list;
    list.AddArea(PageArea(IntRect(10, 20, 30, 40), AreaSettings(3, 2, 1)));
    IntRect expected(10, 20, 30, 40);
    // Uses the rectangle's own rotation as the reference, so the test covers only that the list
    // applies it and leaves the settings alone.
    expected.Rotate(2100, 2970, 90);
    list.Rotate(2100, 2970, 90);
    EXPECT_EQ(list.GetArea(0), PageArea(expected, AreaSettings(3, 2, 1)));
}

TEST(PageAreaListDraw, FramesLabelsThenStrokesInTheirAreasColours)
{
    PageAreaList list;
    list.AddArea(PageArea(IntRect(0, 0, 100, 100), AreaSettings(5, 0, 2)));
    list.AddArea(PageArea(IntRect(50, 50, 200, 200), AreaSettings(6, 0, 2)));
    FakePage page;
    // The first stroke lies in both areas, the second in the first area only, and the third in
    // none.
    page.strokes.strokes = {
        StrokeThrough({{60, 60}, {90, 90}}, PenStyle(0xff123456, 4, 5, 1)),
        StrokeThrough({{10, 10}, {20, 20}}, PenStyle(0xff123456, 2, 2, 0)),
        StrokeThrough({{500, 500}}, PenStyle(0xff0000b0, 3, 3, 0)),
    };
    RecordingCanvas canvas;
    list.Draw(canvas, page);
    using call_format::Text;
    // Frames and labels come first so that strokes lie on top of them. Line and text setup is done
    // once, then each area sets its colour for the frame and again for the label at its top left
    // corner. Dashing is switched off before the strokes, which would otherwise be dashed too. A
    // stroke takes its area's colour but its own pen size, so the first is drawn in 0xff700080 at
    // 4 by 5, and the stroke outside keeps 0xff0000b0. No pen cap is sent.
    const std::vector<std::string> expected = {
        "SetDashed(true)",
        "SetPenSize(1, 1)",
        "SetTextAlign(0)",
        "SetTextLineAlign(2)",
        "SetFontSize(50)",
        "SetFontStyle(0)",
        "SetPenColor(0xff707070)",
        "DrawRectangle(0, 0, 100, 100)",
        "SetFillColor(0xff707070)",
        "DrawText(" + Text(u"무시") + ", 0, 0)",
        "SetPenColor(0xff700080)",
        "DrawRectangle(50, 50, 200, 200)",
        "SetFillColor(0xff700080)",
        "DrawText(" + Text(u"도형") + ", 50, 50)",
        "SetDashed(false)",
        "SetPenColor(0xff700080)",
        "SetPenSize(4, 5)",
        "DrawPolyline([60 60, 90 90], 2)",
        "SetPenColor(0xff707070)",
        "SetPenSize(2, 2)",
        "DrawPolyline([10 10, 20 20], 2)",
        "SetPenColor(0xff0000b0)",
        "SetPenSize(3, 3)",
        "DrawPoint(500, 500)",
    };
    EXPECT_EQ(canvas.calls, expected);
}

}  // namespace
