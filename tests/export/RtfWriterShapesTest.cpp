/*
 * Pins the RTF text the writer produces for shapes, table rows and bodies that mix text with
 * shapes. Operations go to a fresh writer, Body strips the frame around the result, and the rest
 * is compared with text put together from Header, property fragments and kShapeEnd, or searched
 * for a part. Positions go in as tenths of a millimetre and come out as twips, 1440 / 254 = 5.669
 * to the unit with the fraction cut, so 50 becomes 283 and 100 becomes 566. Angles come out in
 * 65536ths of a degree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tests/export/RtfOutput.h"

using namespace rtf_output;

namespace {

// The start shared by the single shapes; `box` holds the four edges in twips. Two groups, \\shp
// and \\shpinst, stay open so that a test can append properties in the order the writer sends
// them; kShapeEnd closes both.
std::string Header(const std::string& box, int shapeType)
{
    return "{\\shp{\\*\\shpinst\\shpbxpage\\shpbypage" + box + "\\shpwr3{\\sp{\\sn shapeType}{\\sv " +
           std::to_string(shapeType) + "}}{\\sp{\\sn fFilled}{\\sv 0}}";
}

const std::string kFlipV = "{\\sp{\\sn fFlipV}{\\sv 1}}";
const std::string kShapeEnd = "}}\n";

// `side` is "Start" or "End" and completes the property names. In the cases below `kind` is '1'
// for a closed head and '5' for an open one.
std::string Arrowhead(const std::string& side, char kind, int width, int length)
{
    return "{\\sp{\\sn line" + side + "Arrowhead}{\\sv " + kind + "}}{\\sp{\\sn line" + side + "ArrowWidth}{\\sv " +
           std::to_string(width) + "}}{\\sp{\\sn line" + side + "ArrowLength}{\\sv " + std::to_string(length) +
           "}}{\\sp{\\sn fArrowheadsOK}{\\sv 1}}";
}

struct Case {
    const char* name;
    Operations send;
    std::string expected;
};

// Each case gets its own writer, so no style or pending text carries over. The checks are not
// fatal, so one wrong case does not hide the others.
void ExpectBodies(const Case* begin, const Case* end)
{
    for (const Case* c = begin; c != end; ++c) {
        EXPECT_EQ(Body(c->send), c->expected) << c->name;
    }
}

TEST(RtfShapes, EveryKindWritesItsBoxTypeAndRotation)
{
    // The arc's ends are angles in 65536ths of a degree: 0 at the start and 180 * 65536 = 11796480
    // for pi. The curl arrow below shares this text, as it is the same arc with a head added.
    const std::string arc0ToPi = "{\\sp{\\sn rotation}{\\sv 0}}{\\sp{\\sn geoRight}{\\sv 43200}}"
                                 "{\\sp{\\sn geoBottom}{\\sv 43200}}{\\sp{\\sn pVerticies}{\\sv 8;9;(0,0);"
                                 "(43200,43200);(43200,21600);(0,21600);(0,0);(43200,43200);(43200,21600);"
                                 "(0,21600);(21600,21600)}}{\\sp{\\sn adjustValue}{\\sv 0}}"
                                 "{\\sp{\\sn adjust2Value}{\\sv 11796480}}{\\sp{\\sn adjust3Value}{\\sv 21600}}"
                                 "{\\sp{\\sn adjust4Value}{\\sv 21600}}";
    // A line is stored as a box, so both line cases have the same one and differ in the flip
    // alone. An arrow runs from its left end, or from its top end when upright; pointing the other
    // way moves the head to "Start" instead of changing the box. The adjust value of a
    // parallelogram is the offset of its top side as a share of 21600: 50 of 150 units gives 7200.
    // Near a quarter turn the box is written with its sides exchanged: the ellipse at 0.8 rad,
    // 45.8 degrees, gets a box 100 wide and 200 high.
    const Case cases[] = {
        {"line falling to the left is flipped", [](DocumentWriter& w) { w.WriteLine(100, 200, 50, 300); },
         Header("\\shpleft283\\shptop1133\\shpright566\\shpbottom1700", 20) + kFlipV + kShapeEnd},
        {"line falling to the right", [](DocumentWriter& w) { w.WriteLine(50, 200, 100, 300); },
         Header("\\shpleft283\\shptop1133\\shpright566\\shpbottom1700", 20) + kShapeEnd},
        {"circle", [](DocumentWriter& w) { w.WriteCircle(100, 100, 50); },
         Header("\\shpleft283\\shptop283\\shpright850\\shpbottom850", 3) + kShapeEnd},
        {"triangle takes the other base order", [](DocumentWriter& w) { w.WriteTriangle(0, 0, 100, 0, 50, 50); },
         Header("\\shpleft0\\shptop0\\shpright566\\shpbottom283", 5) +
             "{\\sp{\\sn adjustValue}{\\sv 10800}}{\\sp{\\sn rotation}{\\sv 11796480}}" + kShapeEnd},
        {"rectangle", [](DocumentWriter& w) { w.WriteRectangle(0, 0, 100, 0, 100, 50, 0, 50); },
         Header("\\shpleft0\\shptop0\\shpright566\\shpbottom283", 1) + "{\\sp{\\sn rotation}{\\sv 0}}" + kShapeEnd},
        {"rectangle at -90 degrees exchanges its sides",
         [](DocumentWriter& w) { w.WriteRectangle(0, 0, 0, 100, -50, 100, -50, 0); },
         Header("\\shpleft-283\\shptop0\\shpright0\\shpbottom566", 1) + "{\\sp{\\sn rotation}{\\sv -5898240}}" +
             kShapeEnd},
        {"diamond measures its diagonals", [](DocumentWriter& w) { w.WriteDiamond(0, 50, 100, 0, 200, 50, 100, 100); },
         Header("\\shpleft0\\shptop0\\shpright1133\\shpbottom566", 4) + "{\\sp{\\sn rotation}{\\sv 0}}" + kShapeEnd},
        // The slanted side becomes the base, so the offset of the top side is
        // positive: a 141 x 71 box turned by 45 degrees.
        {"parallelogram leaning left", [](DocumentWriter& w) { w.WriteParallelogram(0, 0, 100, 0, 150, 50, 50, 50); },
         Header("\\shpleft24\\shptop-58\\shpright826\\shpbottom342", 7) +
             "{\\sp{\\sn adjustValue}{\\sv 10800}}{\\sp{\\sn rotation}{\\sv 2949120}}" + kShapeEnd},
        // The longer diagonal starts the outline: the same figure turned by half a turn.
        {"parallelogram leaning right", [](DocumentWriter& w) { w.WriteParallelogram(50, 0, 150, 0, 100, 50, 0, 50); },
         Header("\\shpleft0\\shptop0\\shpright850\\shpbottom283", 7) +
             "{\\sp{\\sn adjustValue}{\\sv 7200}}{\\sp{\\sn rotation}{\\sv 11796480}}" + kShapeEnd},
        {"ellipse at 0.8 rad exchanges its axes", [](DocumentWriter& w) { w.WriteEllipse(500, 500, 100, 50, 0.8); },
         Header("\\shpleft2551\\shptop2267\\shpright3118\\shpbottom3401", 3) + "{\\sp{\\sn rotation}{\\sv 3003948}}" +
             kShapeEnd},
        {"ellipse at half a turn is not turned", [](DocumentWriter& w) {
             // An ellipse looks the same after half a turn, so the angle comes out as 0 and the
             // box keeps its sides.
             w.WriteEllipse(500, 500, 100, 50, std::numbers::pi);
         },
         Header("\\shpleft2267\\shptop2551\\shpright3401\\shpbottom3118", 3) + "{\\sp{\\sn rotation}{\\sv 0}}" +
             kShapeEnd},
        {"ellipse at -90 degrees is turned to +90", [](DocumentWriter& w) {
             // For the same reason -90 degrees can be written as 90 * 65536 = 5898240. The box is
             // exchanged here, 100 units wide and 200 high.
             w.WriteEllipse(500, 500, 100, 50, -std::numbers::pi / 2);
         },
         Header("\\shpleft2551\\shptop2267\\shpright3118\\shpbottom3401", 3) + "{\\sp{\\sn rotation}{\\sv 5898240}}" +
             kShapeEnd},
        {"arc from 0 to pi", [](DocumentWriter& w) { w.WriteArc(500, 500, 100, 50, 0, 0, std::numbers::pi); },
         Header("\\shpleft2267\\shptop2551\\shpright3401\\shpbottom3118", 19) + arc0ToPi + kShapeEnd},
        {"closed arrow to the right", [](DocumentWriter& w) { w.WriteArrow(0, 0, 100, 0, 1, 2, true); },
         Header("\\shpleft0\\shptop0\\shpright566\\shpbottom0", 20) + Arrowhead("End", '1', 1, 2) + kShapeEnd},
        {"open arrow to the left", [](DocumentWriter& w) { w.WriteArrow(100, 0, 0, 0, 0, 0, false); },
         Header("\\shpleft0\\shptop0\\shpright566\\shpbottom0", 20) + Arrowhead("Start", '5', 0, 0) + kShapeEnd},
        {"arrow up", [](DocumentWriter& w) { w.WriteArrow(0, 100, 0, 0, 2, 1, true); },
         Header("\\shpleft0\\shptop0\\shpright0\\shpbottom566", 20) + Arrowhead("Start", '1', 2, 1) + kShapeEnd},
        {"arrow down", [](DocumentWriter& w) { w.WriteArrow(0, 0, 0, 100, 2, 1, true); },
         Header("\\shpleft0\\shptop0\\shpright0\\shpbottom566", 20) + Arrowhead("End", '1', 2, 1) + kShapeEnd},
        {"arrow up to the right is flipped", [](DocumentWriter& w) { w.WriteArrow(0, 100, 100, 0, 1, 1, true); },
         Header("\\shpleft0\\shptop0\\shpright566\\shpbottom566", 20) + kFlipV + Arrowhead("End", '1', 1, 1) +
             kShapeEnd},
        {"curl arrow with its head at the start", [](DocumentWriter& w) {
             // The last flag puts the head at the start of the arc, and the false before it
             // selects the open head.
             w.WriteCurlArrow(500, 500, 100, 50, 0, 0, std::numbers::pi, 1, 1, false, true);
         },
         Header("\\shpleft2267\\shptop2551\\shpright3401\\shpbottom3118", 19) + arc0ToPi +
             Arrowhead("Start", '5', 1, 1) + kShapeEnd},
    };
    ExpectBodies(std::begin(cases), std::end(cases));
}

// Half a turn changes the sign of both cosine and sine, which is the same as moving the arc's ends
// by pi. The comparison is of whole bodies, so box, rotation and adjust values all have to agree.
TEST(RtfShapes, ArcTurnedByHalfATurnIsTheUnturnedArcShifted)
{
    const double pi = std::numbers::pi;
    EXPECT_EQ(Body([&](DocumentWriter& w) { w.WriteArc(500, 500, 100, 50, pi, 0.25, 1.5); }),
              Body([&](DocumentWriter& w) { w.WriteArc(500, 500, 100, 50, 0, 0.25 - pi, 1.5 - pi); }));
    EXPECT_EQ(Body([&](DocumentWriter& w) { w.WriteArc(500, 500, 100, 50, -0.5 - pi, 0.25, 1.5); }),
              Body([&](DocumentWriter& w) { w.WriteArc(500, 500, 100, 50, -0.5, 0.25 + pi, 1.5 + pi); }));
}

// Shapes carry colour and width as properties of their own, so the document needs no colour table;
// the table borders further down do use one.
TEST(RtfShapes, LineStyleIsWrittenAsValuesOutsideTheColourTable)
{
    const std::string document = Document([](DocumentWriter& w) {
        w.SetLineColor(0xff0000);
        w.SetLineWidth(3.0);
        w.WriteCircle(100, 100, 50);
        w.SetLineColor(0);
        // Just under 0.75 points: that would be 9525 EMU, this is 9524.999 and comes out as 9524,
        // which shows that the fraction is cut and not rounded.
        w.SetLineWidth(0.75 * 254 / 72 / 1.0000001);
        w.WriteCircle(100, 100, 50);
    });
    EXPECT_EQ(ColourTable(document), "");
    // Red goes in as 0xff0000 and comes out as 255, because the property keeps red in the lowest
    // byte. The second shape has no lineColor, as the colour is back at 0.
    EXPECT_EQ(Body(document), Header("\\shpleft283\\shptop283\\shpright850\\shpbottom850", 3) +
                                  "{\\sp{\\sn lineColor}{\\sv 255}}{\\sp{\\sn lineWidth}{\\sv 10799}}" + kShapeEnd +
                                  Header("\\shpleft283\\shptop283\\shpright850\\shpbottom850", 3) +
                                  "{\\sp{\\sn lineWidth}{\\sv 9524}}" + kShapeEnd);
}

TEST(RtfShapes, GroupsAndPolylines)
{
    const Case cases[] = {
        {"group", [](DocumentWriter& w) {
             // The group's box is written as given and not fitted to its members: the circle
             // reaches from 50 to 150 units, beyond the box. The member is nested inside the
             // group's braces, with its position still measured on the page.
             w.BeginGroup(0, 0, 100, 50);
             w.WriteCircle(100, 100, 50);
             w.EndGroup();
         },
         "{\\shpgrp{\\*\\shpinst\\shpbxpage\\shpbypage\\shpleft0\\shptop0\\shpright566\\shpbottom283\\shpwr3"
         "{\\sp{\\sn groupLeft}{\\sv 0}}{\\sp{\\sn groupTop}{\\sv 0}}{\\sp{\\sn groupRight}{\\sv 566}}"
         "{\\sp{\\sn groupBottom}{\\sv 283}}{\\sp{\\sn fFilled}{\\sv 0}}" +
             Header("\\shpleft283\\shptop283\\shpright850\\shpbottom850", 3) + kShapeEnd + "}}\n"},
        {"open polyline", [](DocumentWriter& w) {
             // The box and the point count come first, then the points. The vertices use the same
             // page twips as the box, so (20, 40) becomes (113,226), and three points make one run
             // of two strokes.
             w.BeginPolyline(10, 20, 30, 40, 3);
             w.AddPolylinePoint(10, 20);
             w.AddPolylinePoint(20, 40);
             w.AddPolylinePoint(30, 30);
             w.EndPolyline();
         },
         Header("\\shpleft56\\shptop113\\shpright170\\shpbottom226", 0) +
             "{\\sp{\\sn relLeft}{\\sv 56}}{\\sp{\\sn relTop}{\\sv 113}}{\\sp{\\sn relRight}{\\sv 170}}"
             "{\\sp{\\sn relBottom}{\\sv 226}}{\\sp{\\sn geoLeft}{\\sv 56}}{\\sp{\\sn geoTop}{\\sv 113}}"
             "{\\sp{\\sn geoRight}{\\sv 170}}{\\sp{\\sn geoBottom}{\\sv 226}}{\\sp{\\sn shapePath}{\\sv 0}}"
             "{\\sp{\\sn pVerticies}{\\sv 8;3;(56,113);(113,226);(170,170)}}"
             "{\\sp{\\sn pSegmentInfo}{\\sv 2;3;16384;2;32768}}" +
             kShapeEnd},
    };
    ExpectBodies(std::begin(cases), std::end(cases));
}

// A run of n points has n - 1 strokes, and one entry holds at most 8191 of them, the largest
// 13-bit number. For 20000 points the 19999 strokes split into 8191 + 8191 + 3617. The number
// ahead of 16384 counts the entries, including the one at the start and the one at the end: five
// here.
TEST(RtfShapes, SegmentInfoSplitsLongStrokesIntoThirteenBitCounts)
{
    struct LengthCase {
        int points;
        std::string segments;
    };
    // 8192 and 8193 points lie on either side of the limit: 8191 strokes fill one entry, and one
    // more opens a second. A single point has no stroke and leaves just the first and last entry.
    const LengthCase cases[] = {
        {1, "2;2;16384;32768"},
        {2, "2;3;16384;1;32768"},
        {8192, "2;3;16384;8191;32768"},
        {8193, "2;4;16384;8191;1;32768"},
        {20000, "2;5;16384;8191;8191;3617;32768"},
    };
    for (const LengthCase& c : cases) {
        const std::string body = Body([&](DocumentWriter& w) {
            w.BeginPolyline(0, 0, 1, 1, c.points);
            for (int i = 0; i < c.points; ++i) {
                w.AddPolylinePoint(i % 2, 0);
            }
            w.EndPolyline();
        });
        // The closing braces are part of the search, two for the property and two for the shape,
        // so the list must end here and be the shape's last property.
        EXPECT_NE(body.find("{\\sp{\\sn pSegmentInfo}{\\sv " + c.segments + "}}}}\n"), std::string::npos) << c.points;
    }
    // Without points the property is left out altogether.
    EXPECT_EQ(Body([](DocumentWriter& w) {
                  w.BeginPolyline(0, 0, 0, 0, 0);
                  w.EndPolyline();
              }).find("pSegmentInfo"),
              std::string::npos);
}

// Text sent between BeginShapeText and EndShapeText is held by the writer until a shape is
// written, which takes it and leaves nothing for the one after.
TEST(RtfShapes, ShapeTextGoesIntoTheNextShapeOnly)
{
    // The expected text block comes after the shape's own properties and inside its braces.
    // Alignment 0 gives \\qc here, and the last case shows 1 giving \\ql.
    const std::string text = "{\\sp{\\sn dxTextLeft}{\\sv 0}}{\\sp{\\sn dyTextTop}{\\sv 0}}"
                             "{\\sp{\\sn dxTextRight}{\\sv 0}}{\\sp{\\sn dyTextBottom}{\\sv 0}}"
                             "{\\shptxt\\pard\\qc{\\f0\\fs24 A}\\par}";
    const std::string circle = Header("\\shpleft283\\shptop283\\shpright850\\shpbottom850", 3);
    const std::string group = "{\\shpgrp{\\*\\shpinst\\shpbxpage\\shpbypage\\shpleft0\\shptop0\\shpright0"
                              "\\shpbottom0\\shpwr3{\\sp{\\sn groupLeft}{\\sv 0}}{\\sp{\\sn groupTop}{\\sv 0}}"
                              "{\\sp{\\sn groupRight}{\\sv 0}}{\\sp{\\sn groupBottom}{\\sv 0}}"
                              "{\\sp{\\sn fFilled}{\\sv 0}}";
    const auto shapeTextA = [](DocumentWriter& w) {
        w.BeginShapeText(0);
        w.WriteText(u"A");
        w.EndShapeText();
    };
    const Case cases[] = {
        {"two shapes after one text", [&](DocumentWriter& w) {
             shapeTextA(w);
             w.WriteCircle(100, 100, 50);
             w.WriteCircle(100, 100, 50);
         },
         circle + text + kShapeEnd + circle + kShapeEnd},
        {"the group does not take it, its first member does", [&](DocumentWriter& w) {
             // Neither group may use up the text: the first closes without a member, and the
             // second passes it on to its circle.
             shapeTextA(w);
             w.BeginGroup(0, 0, 0, 0);
             w.EndGroup();
             w.BeginGroup(0, 0, 0, 0);
             w.WriteCircle(100, 100, 50);
             w.EndGroup();
         },
         group + "}}\n" + group + circle + text + kShapeEnd + "}}\n"},
        {"a triangle without a base leaves it pending", [&](DocumentWriter& w) {
             // The first two corners coincide, so the triangle writes nothing and must not use up
             // the text either.
             shapeTextA(w);
             w.WriteTriangle(5, 5, 5, 5, 9, 9);
             w.WriteCircle(100, 100, 50);
         },
         circle + text + kShapeEnd},
        {"text only with a start of paragraph", [](DocumentWriter& w) {
             // An empty string adds no run, but the paragraph that was begun is still written, so
             // the circle gets a text block with an empty paragraph.
             w.BeginShapeText(1);
             w.WriteText(u"");
             w.EndShapeText();
             w.WriteCircle(100, 100, 50);
         },
         circle +
             "{\\sp{\\sn dxTextLeft}{\\sv 0}}{\\sp{\\sn dyTextTop}{\\sv 0}}{\\sp{\\sn dxTextRight}{\\sv 0}}"
             "{\\sp{\\sn dyTextBottom}{\\sv 0}}{\\shptxt\\pard\\ql\\par}" +
             kShapeEnd},
    };
    ExpectBodies(std::begin(cases), std::end(cases));
}

TEST(RtfShapes, TrianglesWithoutABaseWriteNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first two corners form the base. It has no length in the first two rows and is not
    // finite in the last two, so no angle or width could be derived from it.
    const double corners[][6] = {
        {5, 5, 5, 5, 9, 9},
        {5, 5, 5, 5, 5, 5},
        {nan, 0, 100, 0, 50, 50},
        {0, 0, std::numeric_limits<double>::infinity(), 0, 50, 50},
    };
    for (const auto& c : corners) {
        // Body returns a marker text when the document lacks its frame, so an empty result also
        // shows that header, font table and ending are in place.
        EXPECT_EQ(Body([&](DocumentWriter& w) { w.WriteTriangle(c[0], c[1], c[2], c[3], c[4], c[5]); }), "")
            << c[0] << " " << c[2] << " " << c[4];
    }
}

TEST(RtfTable, RowsAndCellsWithTheirBorders)
{
    const std::string plainBorders = "\\clvertalc\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs";
    // The width of 3.0 units is 17.007 twips, cut to 17, and the colour is an index into the
    // document's colour table.
    const std::string styledBorders = "\\clvertalc\\clbrdrt\\brdrs\\brdrw17\\brdrcf1\\clbrdrl\\brdrs\\brdrw17\\brdrcf1"
                                      "\\clbrdrb\\brdrs\\brdrw17\\brdrcf1\\clbrdrr\\brdrs\\brdrw17\\brdrcf1";
    const std::string document = Document([](DocumentWriter& w) {
        w.BeginTableRow(100, 200, 200, 300);
        w.AddTableCell(100, 400);
        w.BeginParagraph(0);
        w.WriteText(u"a");
        w.EndParagraph();
        w.EndTableCell();
        // Set between the two cells, the style changes the borders of the second alone; the first
        // keeps the plain ones.
        w.SetLineColor(0xff0000);
        w.SetLineWidth(3.0);
        w.AddTableCell(100, 700);
        w.BeginParagraph(0);
        w.EndParagraph();
        w.EndTableCell();
        w.EndTableRow();
    });
    // The entry before the first semicolon is empty and has index 0, so the red added here is
    // colour 1, as the borders expect.
    EXPECT_EQ(ColourTable(document), "{\\colortbl;\\red255\\green0\\blue0;}");
    // Sizes are differences of converted positions, not converted differences: the height is 1700
    // - 1133 = 567, while 100 units alone would give 566. Right edges count from the row's left
    // edge, so 400 units become 2267 - 566 = 1701 and 700 become 3968 - 566 = 3402.
    EXPECT_EQ(Body(document), "\\trowd\\tphpg\\tposx566\\tpvpg\\tposy1133\\trrh567" + plainBorders +
                                  "\\cellx1701\\pard\\intbl\\qc{\\f0\\fs24 a}\\cell" + styledBorders +
                                  "\\cellx3402\\pard\\intbl\\qc\\cell\\row\n");
}

TEST(RtfTable, SpansOfSaturatedPositionsStayInTheIntRange)
{
    // Both positions are held at the ends of the int range, and their distance, about twice the
    // largest int, has to be held there again instead of wrapping to a negative height.
    EXPECT_EQ(Body([](DocumentWriter& w) { w.BeginTableRow(0, 0, -1e300, 1e300); }),
              "\\trowd\\tphpg\\tposx0\\tpvpg\\tposy0\\trrh2147483647");
}

// Text and shapes have to appear in the order they were sent, so text still being collected must
// go out before a polyline starts.
TEST(RtfBody, RunsAroundPolylinesKeepTheirOrder)
{
    const std::string body = Body([](DocumentWriter& w) {
        w.WriteText(u"before");
        for (const char16_t* text : {u"between", u"after"}) {
            w.BeginPolyline(0, 0, 10, 10, 2);
            w.AddPolylinePoint(0, 0);
            w.AddPolylinePoint(10, 10);
            w.EndPolyline();
            w.WriteText(text);
        }
    });
    const std::size_t before = body.find("before");
    // Each polyline writes this property name once, so its two places mark the two shapes.
    const std::size_t firstLine = body.find("pVerticies");
    const std::size_t between = body.find("between");
    const std::size_t secondLine = body.find("pVerticies", firstLine + 1);
    const std::size_t after = body.find("after");
    // Enough for all five searches: npos is the largest value, so with `after` found the rising
    // chain below fails if an earlier one was not.
    ASSERT_NE(after, std::string::npos);
    EXPECT_LT(before, firstLine);
    EXPECT_LT(firstLine, between);
    EXPECT_LT(between, secondLine);
    EXPECT_LT(secondLine, after);
    // The searched text is 19 characters long, so the last run follows the second polyline
    // directly and ends the body.
    EXPECT_EQ(body.rfind("}}\n{\\f0\\fs24 after}"), body.size() - 19);
}

}  // namespace
