/*
 * Checks the complete export of a page by comparing the calls made on a RecordingWriter, or the
 * plain text produced. Page holds recognised shape groups and text lines; Written and PlainText
 * each build a new ExportLayout from them, so one page can be exported several times. Most tests
 * go through Written, while the underline tests call WriteRuns directly. The order of the recorded
 * calls matters where whole lists are compared, since pen and text settings apply to what is
 * written after them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "export/ExportLayout.h"
#include "recognition/ContentFixtures.h"
#include "recognition/content/ContentShapeGroup.h"
#include "recognition/content/ContentTextLine.h"
#include "testing/ink/RecordingWriter.h"

namespace {

using Calls = std::vector<std::string>;
using content_fixtures::GroupWith;
using content_fixtures::ShapeFromText;
using content_fixtures::StrokeOf;

constexpr double kUnit = 40.0;

// A level line with an x-height of 30 from left to right on the base line.
ContentTextLine LineOf(double left, double right, double base, std::u16string text, PenStyle pen = PenStyle{})
{
    ContentTextLine line;
    // The stroke runs halfway between the base and mean lines and carries the pen from which the
    // text gets its colour and weight.
    line.strokes.strokes.push_back(StrokeOf({{static_cast<int>(left), static_cast<int>(base - 15)},
                                             {static_cast<int>(right), static_cast<int>(base - 15)}},
                                            pen));
    line.text = std::move(text);
    line.leftX = left;
    line.rightX = right;
    line.base = base;
    line.mean = base - 30.0;
    // With a base of 300 the mean line is 270, the ascender 240 and the descender 315. The
    // ascender gives the top of an exported paragraph.
    line.ascender = base - 60.0;
    line.descender = base + 15.0;
    return line;
}

struct Page {
    std::vector<ContentShapeGroup> groups;
    std::vector<ContentTextLine> lines;

    // Passing another beautifier replaces the step that tidies the shapes, which lets a test
    // choose the vectors it returns.
    Calls Written(bool includeTables, const DiagramBeautifier& beautify = StandardDiagramBeautifier()) const
    {
        const ExportLayout layout(groups, lines, kUnit, false, beautify);
        RecordingWriter writer;
        layout.WriteTo(writer, includeTables);
        return writer.calls;
    }

    std::u16string PlainText() const
    {
        const ExportLayout layout(groups, lines, kUnit, false);
        std::basic_ostringstream<char16_t> out;
        layout.WritePlainText(out);
        return out.str();
    }
};

bool Holds(const Calls& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

std::size_t CountOf(const Calls& calls, const std::string& prefix)
{
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix. Callers include the opening bracket so that a longer call name does not count.
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}

TEST(ExportLayoutRuns, UnderlinesFollowOddBytesAndSeparatorsKeepTheState)
{
    struct Case {
        const char* name;
        std::u16string text;
        // One byte per character, where an odd value means underlined. The value 0x20 is even but
        // leaves the state as it was.
        std::string attributes;
        Calls expected;
    };
    // The lengths are given explicitly because the bytes include zeros, at which a string built
    // from a plain literal would end. In the first two cases only the byte of the space after "cd"
    // differs: 0 ends the underline before it and gives " ef", while 0x20 carries the underline
    // over it and gives "cd ". Text underlined from the start is preceded by an empty run, and
    // each case ends by switching the underline off.
    const Case cases[] = {
        {"a plain space ends the underline",
         u"ab cd ef",
         std::string("\0\0\0\1\1\0\0\0", 8),
         {"WriteText(\"ab \")", "SetUnderline(true)", "WriteText(\"cd\")", "SetUnderline(false)",
          "WriteText(\" ef\")", "SetUnderline(false)"}},
        {"a separator byte keeps it",
         u"ab cd ef",
         std::string("\0\0\0\1\1\x20\0\0", 8),
         {"WriteText(\"ab \")", "SetUnderline(true)", "WriteText(\"cd \")", "SetUnderline(false)",
          "WriteText(\"ef\")", "SetUnderline(false)"}},
        {"underlined from the start",
         u"ab",
         std::string("\1\1", 2),
         {"WriteText(\"\")", "SetUnderline(true)", "WriteText(\"ab\")", "SetUnderline(false)"}},
        {"two underlines cancel", u"ab", std::string("\2\2", 2), {"WriteText(\"ab\")", "SetUnderline(false)"}},
        {"missing bytes keep the state",
         u"abc",
         std::string("\1", 1),
         {"WriteText(\"\")", "SetUnderline(true)", "WriteText(\"abc\")", "SetUnderline(false)"}},
    };
    for (const Case& c : cases) {
        RecordingWriter writer;
        WriteRuns(writer, c.text, c.attributes);
        EXPECT_EQ(writer.calls, c.expected) << c.name;
    }
}

TEST(ExportLayoutText, FreeLinesBecomePositionedParagraphsAtTheirCorner)
{
    Page page;
    // The base of 300 puts the ascender at 300 - 60 = 240, the second coordinate expected below.
    // The line has the default pen, recorded as colour 0x000000b0 and not bold.
    page.lines.push_back(LineOf(100, 400, 300, u"hello"));
    // At the paragraph's left end and ascender line.
    EXPECT_EQ(page.Written(true),
              (Calls{"SetTextColor(0x000000b0)", "SetBold(false)", "BeginPositionedParagraph(100, 240)",
                     "WriteText(\"hello\\u000A\")", "SetUnderline(false)", "EndPositionedParagraph()"}));
}

TEST(ExportLayoutText, APenAboveEightIsBold)
{
    struct Case {
        float pen;
        bool bold;
    };
    // The limit itself is not bold: 8 stays normal and only a larger pen changes it.
    for (const Case c : {Case{9.0f, true}, Case{8.0f, false}}) {
        Page page;
        // The top byte of the pen's colour does not reach the writer, so 0xff123456 is recorded as
        // 0x00123456.
        page.lines.push_back(LineOf(100, 400, 300, u"word", PenStyle(0xff123456, c.pen, c.pen, 0)));
        const Calls calls = page.Written(true);
        // Stops the test before the two indexed reads if too few calls were recorded.
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[0], "SetTextColor(0x00123456)") << c.pen;
        EXPECT_EQ(calls[1], c.bold ? "SetBold(true)" : "SetBold(false)") << c.pen;
    }
}

// A table of three column lines and two row lines with a text in each cell,
// each written with its own pen.
Page TablePage()
{
    Page page;
    // In this text form each count stands before its own lines: three column lines at 0, 400 and
    // 800, then two row lines at 0 and 200. That makes one row of two cells.
    ContentShapeGroup table = GroupWith("table 0.9 3 0 400 800 2 0 200", {{0, 0}, {800, 200}});
    page.groups.push_back(table);
    // The text spans 100..200 and falls in the column 0..400; the next one spans 500..600 and
    // falls in 400..800.
    page.lines.push_back(LineOf(100, 200, 120, u"left", PenStyle(0xffaa0000, 2.0f, 2.0f, 0)));
    page.lines.push_back(LineOf(500, 600, 120, u"right", PenStyle(0xff00bb00, 4.0f, 4.0f, 0)));
    return page;
}

TEST(ExportLayoutTables, WrittenOnlyWhenAskedAsRowsOfCells)
{
    const Page page = TablePage();
    // Leaving tables out also drops the text in their cells; it does not come back as free
    // paragraphs.
    const Calls without = page.Written(false);
    EXPECT_EQ(CountOf(without, "BeginTableRow("), 0u);
    EXPECT_FALSE(Holds(without, "WriteText(\"left\")"));
    EXPECT_FALSE(Holds(without, "WriteText(\"right\")"));

    const Calls with = page.Written(true);
    const auto row = std::find_if(with.begin(), with.end(),
                                  [](const std::string& call) { return call.rfind("BeginTableRow(", 0) == 0; });
    ASSERT_NE(row, with.end());
    // Four setting calls are expected before the row, and the iterator may only be moved back by 4
    // if they exist.
    ASSERT_GE(row - with.begin(), 4);
    const Calls expected = {
        "SetTextColor(0x000000b0)", "SetBold(false)", "SetLineColor(0x000000b0)", "SetLineWidth(3)",
        "BeginTableRow(0, 0, 0, 200)",
        "AddTableCell(0, 400)", "SetLineColor(0x00aa0000)", "SetLineWidth(2)", "BeginParagraph(0)",
        "WriteText(\"left\")", "EndParagraph()", "EndTableCell()",
        // The borders of the second cell take the first cell's run.
        "AddTableCell(0, 800)", "SetLineColor(0x0000bb00)", "SetLineWidth(4)", "BeginParagraph(0)",
        "WriteText(\"right\")", "EndParagraph()", "EndTableCell()",
        "EndTableRow()",
    };
    // The comparison runs to the last call, so anything written after the table would fail it too.
    EXPECT_EQ(Calls(row - 4, with.end()), expected);
    EXPECT_EQ(CountOf(with, "BeginTableRow("), 1u);
}

TEST(ExportLayoutPlainText, TablesShapesAndTextInReadingOrder)
{
    Page table;
    // Bases 120 and 320 place the lines in the rows 0..200 and 200..400. Cells are joined by a
    // tab, each row ends with a line feed, and one more line feed separates the table from what
    // follows.
    table.groups.push_back(GroupWith("table 0.9 3 0 400 800 3 0 200 400", {{0, 0}, {800, 400}}));
    table.lines.push_back(LineOf(100, 200, 120, u"a"));
    table.lines.push_back(LineOf(500, 600, 120, u"b"));
    table.lines.push_back(LineOf(100, 200, 320, u"c"));
    table.lines.push_back(LineOf(500, 600, 320, u"d"));
    EXPECT_EQ(table.PlainText(), u"a\tb\nc\td\n\n");

    Page rectangle;
    rectangle.groups.push_back(GroupWith("rectangle 0.85 0 0 100 0 100 50 0 50", {{0, 0}, {100, 50}}));
    // The empty shape text is a record of its own: a line feed, then the separator.
    EXPECT_EQ(rectangle.PlainText(), u"\n\n");

    Page mixed;
    // The rectangle starts at 1000, below the line at 300, so the text must come first. The four
    // line feeds are the paragraph's own, its separator, the empty shape text and that one's
    // separator.
    mixed.groups.push_back(GroupWith("rectangle 0.85 0 1000 100 1000 100 1050 0 1050", {{0, 1000}, {100, 1050}}));
    mixed.lines.push_back(LineOf(100, 400, 300, u"above"));
    // A paragraph ends with its line feed.
    EXPECT_EQ(mixed.PlainText(), u"above\n\n\n\n");
}

TEST(ExportLayoutDrawings, StrokesAreWrittenInTheElementsPen)
{
    Page page;
    ContentShapeGroup drawing;
    drawing.AddStroke(StrokeOf({{0, 0}, {100, 30}}, PenStyle(0xff112233, 5.0f, 5.0f, 0)));
    drawing.AddStroke(StrokeOf({{10, 50}, {90, 80}}, PenStyle(0xff445566, 1.0f, 1.0f, 0)));
    drawing.AddStroke(StrokeOf({{20, 90}, {80, 120}}, PenStyle(0x80778899, 2.0f, 2.0f, 0)));
    // Added after the strokes, so that the group is exported as a drawing made of its strokes.
    drawing.AddDrawingCandidate();
    page.groups.push_back(drawing);
    const Calls calls = page.Written(true);
    EXPECT_EQ(CountOf(calls, "BeginGroup("), 1u);
    EXPECT_EQ(CountOf(calls, "BeginPolyline("), 3u);
    // All three polylines take the pen of the first stroke, colour 0x00112233 and width 5; the
    // pens of the other two are not used.
    EXPECT_EQ(CountOf(calls, "SetLineColor(0x00112233)"), 3u);
    EXPECT_EQ(CountOf(calls, "SetLineWidth(5)"), 3u);
    EXPECT_FALSE(Holds(calls, "SetLineColor(0x00445566)"));
}

TEST(ExportLayoutShapes, ClosedShapesCarryAnEmptyTextAndOpenShapesNone)
{
    Page closed;
    closed.groups.push_back(GroupWith("circle 0.9 500 500 100", {{400, 500}, {600, 500}}));
    // The empty text is written before the pen settings and the circle itself.
    EXPECT_EQ(closed.Written(true),
              (Calls{"BeginShapeText(0)", "WriteText(\"\")", "EndShapeText()", "SetLineColor(0x000000b0)",
                     "SetLineWidth(3)", "WriteCircle(500, 500, 100)"}));

    Page open;
    open.groups.push_back(GroupWith("line 0.9 100 100 900 100", {{100, 100}, {900, 100}}));
    const Calls calls = open.Written(true);
    EXPECT_EQ(CountOf(calls, "BeginShapeText("), 0u);
    EXPECT_EQ(CountOf(calls, "WriteLine("), 1u);
}

TEST(ExportLayoutShapes, AGroupWithoutStrokesUsesTheDefaultPen)
{
    Page page;
    ContentShapeGroup group;
    // Only a candidate is added and no stroke, so there is no pen to take and the export falls
    // back to colour 0x000000b0 and width 3.
    group.AddCandidate(*ShapeFromText("circle 0.9 500 500 100"));
    page.groups.push_back(group);
    const Calls calls = page.Written(true);
    EXPECT_TRUE(Holds(calls, "SetLineColor(0x000000b0)"));
    EXPECT_TRUE(Holds(calls, "SetLineWidth(3)"));
}

// Hands back a vector per item, each of the given values.
DiagramBeautifier Returning(std::vector<double> values)
{
    // Captures the values by copy, because the returned function outlives the argument.
    return [values](const InkGroupSet* items, std::vector<int>* slotOfItem, std::vector<std::vector<double>>* params,
                    bool, double, double, bool, double, bool, bool, double) {
        for (const InkGroup& item : items->groups) {
            (void)item;
            // The slot is the size before the push, which is the index the vector gets on the next
            // line. Swapping the two lines would point each item one slot too far.
            slotOfItem->push_back(static_cast<int>(params->size()));
            params->push_back(values);
        }
    };
}

TEST(ExportLayoutShapes, AnInvalidTidiedVectorExportsTheRecognisedShape)
{
    Page page;
    page.groups.push_back(GroupWith("circle 0.9 500 500 100", {{400, 500}, {600, 500}}));
    struct Case {
        const char* name;
        std::vector<double> tidied;
        const char* circle;
    };
    // The tidied centre is 510 and the recognised one 500, so the recorded x shows which vector
    // was used. A radius of -1 or a vector with too few values falls back to the recognised
    // circle.
    const Case cases[] = {
        {"a valid tidied vector", {510, 500, 100}, "WriteCircle(510, 500, 100)"},
        {"a negative radius", {510, 500, -1}, "WriteCircle(500, 500, 100)"},
        {"too few values", {510}, "WriteCircle(500, 500, 100)"},
    };
    for (const Case& c : cases) {
        const Calls calls = page.Written(true, Returning(c.tidied));
        // One circle exactly: the fallback replaces the tidied shape and is not written beside it.
        EXPECT_EQ(CountOf(calls, "WriteCircle("), 1u) << c.name;
        EXPECT_TRUE(Holds(calls, c.circle)) << c.name;
    }

    // When the recognised shape is no proper shape either, it is left out.
    Page broken;
    broken.groups.push_back(GroupWith("line 0.9 100 100 100 100", {{100, 100}, {101, 100}}));
    // Both vectors describe a line whose ends coincide. The list must be empty, so not even the
    // pen settings of the dropped shape are written.
    EXPECT_TRUE(broken.Written(true, Returning({100, 100, 100, 100})).empty());
}

}  // namespace
