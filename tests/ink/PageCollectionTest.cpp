/*
 * Tests the pages of a note: inserting, deleting, taking out and putting back, rotation, the check
 * for content, and the ruled paper behind the ink. Pages get their content object from a factory
 * handed to the collection, and most tests that look at content pass in a fake one whose groups
 * and lines they can set directly. MarkPages and PageMarks turn page order into a list of numbers,
 * so one comparison shows which pages moved. Drawing is read back from recorded canvas calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ink/PageCollection.h"
#include "testing/ink/FakePageContent.h"
#include "support/RecordingCanvas.h"
#include "testing/ink/RecordingWriter.h"

namespace {

InkStroke StrokeOf(std::vector<Point> points)
{
    InkStroke stroke;
    stroke.path.points = std::move(points);
    return stroke;
}

// Page i holds one stroke at (i, i) and one area, so pages can be told apart.
void MarkPages(PageCollection& collection)
{
    for (std::size_t index = 0; index < collection.PageCount(); ++index) {
        const auto at = static_cast<std::int32_t>(index);
        collection.Page(index)->strokes.strokes.push_back(StrokeOf({{at, at}}));
        collection.Page(index)->areas.AddArea(PageArea(IntRect(at, at, at + 10, at + 10), AreaSettings(1, 0, 0)));
    }
}

// Gives -1 for a page without strokes, which is how a newly inserted page shows up between marked
// ones.
std::vector<std::int32_t> PageMarks(const PageCollection& collection)
{
    std::vector<std::int32_t> marks;
    for (const auto& page : collection.Pages()) {
        marks.push_back(page->strokes.IsEmpty() ? -1 : page->strokes.strokes[0].Points()[0].x);
    }
    return marks;
}

TEST(PageCollection, StartsWithOneEmptyA4PageOfWideRuling)
{
    const PageCollection collection;
    ASSERT_EQ(collection.PageCount(), 1u);
    // The size is that of A4, 210 by 297 mm, in tenths of a millimetre.
    EXPECT_EQ(collection.Width(), 2100);
    EXPECT_EQ(collection.Height(), 2970);
    EXPECT_EQ(collection.PaperStyle(), 3);
    EXPECT_EQ(collection.LanguageIndex(), -1);
    EXPECT_FALSE(collection.Page(0)->HasAnything());
    EXPECT_TRUE(collection.Page(0)->mailSubject.empty());
    // An index past the end gives null, so callers have to check before they use the page.
    EXPECT_EQ(collection.Page(1), nullptr);
    EXPECT_FALSE(collection.HoldsContent());
}

TEST(PageCollection, NewPagesGetTheFactorysContent)
{
    PageCollection collection(FakePageContent::Factory());
    collection.InsertPage(1);
    for (const auto& page : collection.Pages()) {
        // A pointer cast gives null for another type instead of throwing, so a page with the wrong
        // content fails the check.
        EXPECT_NE(dynamic_cast<FakePageContent*>(&page->Content()), nullptr);
    }
    // Clear leaves one page behind, and that page too must come from the factory passed at
    // construction.
    collection.Clear();
    EXPECT_NE(dynamic_cast<FakePageContent*>(&collection.Page(0)->Content()), nullptr);
}

TEST(PageCollection, PageOperationsAtValidAndInvalidIndexes)
{
    struct Case {
        const char* name;
        void (*operation)(PageCollection&);
        std::vector<std::int32_t> marks;
    };
    // Insertion accepts indexes from 0 up to and including the count, since the count means
    // append; deleting and taking accept only existing pages. With three pages, index 3 is
    // therefore valid for inserting and invalid for deleting. A bad index changes nothing.
    const Case cases[] = {
        {"insert at the front", [](PageCollection& c) { c.InsertPage(0); }, {-1, 0, 1, 2}},
        {"insert at the count appends", [](PageCollection& c) { c.InsertPage(3); }, {0, 1, 2, -1}},
        {"insert beyond the count", [](PageCollection& c) { c.InsertPage(4); }, {0, 1, 2}},
        {"delete the middle", [](PageCollection& c) { c.DeletePage(1); }, {0, 2}},
        {"delete beyond the end", [](PageCollection& c) { c.DeletePage(3); }, {0, 1, 2}},
        {"take beyond the end",
         [](PageCollection& c) {
             auto held = c.NewPage();
             c.TakePage(3, *held);
         },
         {0, 1, 2}},
        {"insert from beyond the count",
         [](PageCollection& c) {
             auto held = c.NewPage();
             held->strokes.strokes.push_back(StrokeOf({{9, 9}}));
             c.InsertPageFrom(4, *held);
         },
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        PageCollection collection;
        // A new collection already has one page, so two insertions make three, and the marks
        // become 0, 1, 2.
        collection.InsertPage(1);
        collection.InsertPage(2);
        MarkPages(collection);
        // Runs after the marking, so any page the operation adds stays unmarked.
        c.operation(collection);
        EXPECT_EQ(PageMarks(collection), c.marks) << c.name;
    }
}

TEST(PageCollection, TakePageThenInsertPageFromRestoresTheNote)
{
    PageCollection collection(FakePageContent::Factory());
    collection.InsertPage(1);
    collection.InsertPage(2);
    MarkPages(collection);
    FakeContentOf(collection.Page(1)->Content()).lines = {"word"};
    collection.Page(1)->mailSubject = "subject";

    // A page made this way is not in the collection; it serves as the place where the removed
    // page's contents are kept.
    const std::unique_ptr<InkPage> held = collection.NewPage();
    // Moves the contents of page 1 into the held page and drops the page from the collection, so
    // the former page 2 is now at index 1.
    collection.TakePage(1, *held);
    EXPECT_EQ(PageMarks(collection), (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(held->strokes.strokes[0].Points()[0], (Point{1, 1}));
    EXPECT_EQ(held->mailSubject, "subject");

    collection.InsertPageFrom(1, *held);
    EXPECT_EQ(PageMarks(collection), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(collection.Page(1)->areas.Count(), 1u);
    EXPECT_EQ(FakeContentOf(collection.Page(1)->Content()).lines, std::vector<std::string>{"word"});
    EXPECT_EQ(collection.Page(1)->mailSubject, "subject");
    // Putting the page back moves its contents out again, so the held page is empty and cannot
    // supply the same page twice.
    EXPECT_FALSE(held->HasAnything());
    EXPECT_TRUE(held->mailSubject.empty());
}

TEST(PageCollection, RotateAllQuarterTurnsAndBack)
{
    PageCollection collection(FakePageContent::Factory());
    collection.Page(0)->strokes.strokes.push_back(StrokeOf({{0, 0}, {100, 50}}));
    collection.Page(0)->areas.AddArea(PageArea(IntRect(0, 0, 10, 20), AreaSettings(1, 0, 0)));
    FakeContentOf(collection.Page(0)->Content()).groups = {"table"};
    collection.SetPaperStyle(2);

    collection.RotateAll(90);
    // A quarter turn exchanges width and height for the whole collection, so all pages keep one
    // common size.
    EXPECT_EQ(collection.Width(), 2970);
    EXPECT_EQ(collection.Height(), 2100);
    EXPECT_EQ(collection.Page(0)->strokes.strokes[0].Points()[0], (Point{2969, 0}));
    // The corners (0, 0) and (10, 20) go to (2969, 0) and (2949, 10), and are then put in order.
    EXPECT_EQ(collection.Page(0)->areas.GetArea(0).rect, IntRect(2949, 0, 2969, 10));
    EXPECT_EQ(FakeContentOf(collection.Page(0)->Content()).groups, std::vector<std::string>{"table"});
    EXPECT_EQ(collection.PaperStyle(), 2);

    // The way back has to use the turned size of 2970 by 2100. Point (100, 50) became (2919, 100),
    // and 270 degrees give x = 100 and y = 2969 - 2919 = 50. With the old width the points would
    // miss their places.
    collection.RotateAll(270);
    EXPECT_EQ(collection.Width(), 2100);
    EXPECT_EQ(collection.Height(), 2970);
    EXPECT_EQ(collection.Page(0)->strokes.strokes[0].Points(), (std::vector<Point>{{0, 0}, {100, 50}}));
    EXPECT_EQ(collection.Page(0)->areas.GetArea(0).rect, IntRect(0, 0, 10, 20));
}

TEST(PageCollection, RotateAllByOtherAnglesChangesNothing)
{
    // Angles are not reduced to a full circle: -90 is not taken as 270, and the size stays as it
    // was.
    for (const int angle : {0, 45, -90, 360}) {
        PageCollection collection;
        collection.Page(0)->strokes.strokes.push_back(StrokeOf({{10, 20}}));
        collection.RotateAll(angle);
        EXPECT_EQ(collection.Width(), 2100) << angle;
        EXPECT_EQ(collection.Height(), 2970) << angle;
        EXPECT_EQ(collection.Page(0)->strokes.strokes[0].Points()[0], (Point{10, 20})) << angle;
    }
}

TEST(PageCollection, RotateAllHalfTurnKeepsTheSize)
{
    PageCollection collection;
    collection.Page(0)->strokes.strokes.push_back(StrokeOf({{0, 0}}));
    collection.RotateAll(180);
    EXPECT_EQ(collection.Width(), 2100);
    // The half turn maps (x, y) to (width - 1 - x, height - 1 - y), so the origin becomes the last
    // position on the page.
    EXPECT_EQ(collection.Page(0)->strokes.strokes[0].Points()[0], (Point{2099, 2969}));
}

TEST(PageCollection, HasTablesAsksEveryPagesStoredContent)
{
    PageCollection collection(FakePageContent::Factory());
    collection.InsertPage(1);
    collection.InsertPage(2);
    EXPECT_FALSE(collection.HasTables());
    // Having shape groups is not enough; this page has two and neither is a table.
    FakeContentOf(collection.Page(1)->Content()).groups = {"ellipse", "line"};
    EXPECT_FALSE(collection.HasTables());
    // The table is now on a different page from the other groups, so the answer has to combine
    // pages.
    FakeContentOf(collection.Page(0)->Content()).groups = {"ellipse", "table"};
    EXPECT_TRUE(collection.HasTables());
}

TEST(PageCollection, HoldsContentWithMorePagesOrAnythingOnTheFirst)
{
    struct Case {
        const char* name;
        void (*fill)(PageCollection&);
        bool holds;
    };
    // A second page counts even when it is blank, while a single page counts only if it has
    // strokes, areas, shape groups or text lines. Font size and mail subject do not count. After
    // the only page is deleted there is no first page to look at, and the answer must be false
    // without touching one.
    const Case cases[] = {
        {"fresh", [](PageCollection&) {}, false},
        {"two empty pages", [](PageCollection& c) { c.InsertPage(1); }, true},
        {"a stroke", [](PageCollection& c) { c.Page(0)->strokes.strokes.push_back(StrokeOf({{1, 1}})); }, true},
        {"an area",
         [](PageCollection& c) { c.Page(0)->areas.AddArea(PageArea(IntRect(0, 0, 1, 1), AreaSettings(0, 0, 0))); },
         true},
        {"a shape group", [](PageCollection& c) { FakeContentOf(c.Page(0)->Content()).groups = {"line"}; }, true},
        {"a text line", [](PageCollection& c) { FakeContentOf(c.Page(0)->Content()).lines = {"word"}; }, true},
        {"only a font size", [](PageCollection& c) { FakeContentOf(c.Page(0)->Content()).fontSize = 55; }, false},
        {"only a mail subject", [](PageCollection& c) { c.Page(0)->mailSubject = "hello"; }, false},
        {"no page at all", [](PageCollection& c) { c.DeletePage(0); }, false},
    };
    for (const Case& c : cases) {
        PageCollection collection(FakePageContent::Factory());
        c.fill(collection);
        EXPECT_EQ(collection.HoldsContent(), c.holds) << c.name;
    }
}

TEST(PageCollection, WritePageSizeSendsTheSizeAsDoubles)
{
    PageCollection collection;
    collection.SetPageSize(1532, 2032);
    RecordingWriter writer;
    collection.WritePageSize(writer);
    EXPECT_EQ(writer.calls, std::vector<std::string>{"SetPageSize(1532, 2032)"});
}

TEST(PaperBackground, PlainPaperDrawsNothing)
{
    PageCollection collection;
    collection.SetPaperStyle(0);
    RecordingCanvas canvas;
    collection.DrawPaperBackground(canvas);
    EXPECT_TRUE(canvas.calls.empty());
}

// Drops the colour, size and quality calls, so that positions in the result can be worked out from
// the ruling alone.
std::vector<std::string> DrawnLines(const RecordingCanvas& canvas)
{
    std::vector<std::string> lines;
    for (const std::string& call : canvas.calls) {
        if (call.rfind("DrawLine(", 0) == 0) {
            lines.push_back(call);
        }
    }
    return lines;
}

TEST(PaperBackground, FineRulingRunsFrom290To2790WithStrongFifthLinesAndTheMargin)
{
    PageCollection collection;
    collection.SetPaperStyle(2);
    RecordingCanvas canvas;
    collection.DrawPaperBackground(canvas);
    const std::vector<std::string>& calls = canvas.calls;
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0], "SetHighQuality(false)");
    EXPECT_EQ(calls[1], "SetPenSize(4, 4)");
    // High quality is off only while the ruling is drawn; turning it back on last keeps the
    // setting from reaching whatever is drawn next.
    EXPECT_EQ(calls.back(), "SetHighQuality(true)");

    const std::vector<std::string> lines = DrawnLines(canvas);
    // 126 horizontal lines (290 to 2790 step 20), 16 verticals (500 to 2000), the margin.
    ASSERT_EQ(lines.size(), 126u + 16u + 1u);
    // Lines stop 5 units inside the page: 2100 - 1 - 5 = 2094 across and 2970 - 1 - 5 = 2964 down.
    EXPECT_EQ(lines[0], "DrawLine(5, 290, 2094, 290)");
    EXPECT_EQ(lines[125], "DrawLine(5, 2790, 2094, 2790)");
    // The horizontal lines take indexes 0 to 125, so the first vertical line is at 126, the
    // sixteenth at 141 and the margin at 142.
    EXPECT_EQ(lines[126], "DrawLine(500, 5, 500, 2964)");
    EXPECT_EQ(lines[141], "DrawLine(2000, 5, 2000, 2964)");
    EXPECT_EQ(lines[142], "DrawLine(400, 5, 400, 2964)");

    // The colour in force for each horizontal line.
    std::string colour;
    std::vector<std::string> strong;
    // The pen colour stays in force until the next change, so the calls are replayed in order with
    // the latest colour remembered. The comma in "DrawLine(5, " keeps out the vertical lines,
    // which start at x 500.
    for (const std::string& call : calls) {
        if (call.rfind("SetPenColor(", 0) == 0) {
            colour = call;
        } else if (call.rfind("DrawLine(5, ", 0) == 0 && colour == "SetPenColor(0xffb0d0ff)") {
            strong.push_back(call);
        }
    }
    // Strong lines start with the fourth line, 290 + 3 * 20 = 350, and follow every fifth line,
    // 100 units apart. The last is at 2750, since 2850 would lie beyond 2790, and (2750 - 350) /
    // 100 + 1 = 25.
    ASSERT_EQ(strong.size(), 25u);
    EXPECT_EQ(strong[0], "DrawLine(5, 350, 2094, 350)");
    EXPECT_EQ(strong[1], "DrawLine(5, 450, 2094, 450)");
    // Checks the call just before the margin line, so a colour set too early or too late would be
    // noticed. The guard keeps the step back inside the list.
    const auto margin = std::find(calls.begin(), calls.end(), "DrawLine(400, 5, 400, 2964)");
    ASSERT_NE(margin, calls.begin());
    EXPECT_EQ(*(margin - 1), "SetPenColor(0xffff8080)");
}

TEST(PaperBackground, GridAndWideRulingLines)
{
    struct Case {
        std::int32_t style;
        std::string colour;
        std::vector<std::string> first;
        std::string last;
        std::size_t count;
    };
    // Counts include both ends: (2930 - 30) / 50 + 1 = 59 rows and (2080 - 30) / 50 + 1 = 42
    // columns. Rows are drawn before columns, so the last grid line is a column. Style 3 keeps 50
    // units clear at both sides, which gives x from 50 to 2049.
    const Case cases[] = {
        // 59 rows (30 to 2930) and 42 columns (30 to 2080).
        {1, "SetPenColor(0xffe0e8ff)", {"DrawLine(5, 30, 2094, 30)", "DrawLine(5, 80, 2094, 80)"},
         "DrawLine(2080, 5, 2080, 2964)", 59u + 42u},
        // 28 rules (200 to 2900).
        {3, "SetPenColor(0xffa0a0a0)", {"DrawLine(50, 200, 2049, 200)", "DrawLine(50, 300, 2049, 300)"},
         "DrawLine(50, 2900, 2049, 2900)", 28u},
    };
    for (const Case& c : cases) {
        PageCollection collection;
        collection.SetPaperStyle(c.style);
        RecordingCanvas canvas;
        collection.DrawPaperBackground(canvas);
        ASSERT_GE(canvas.calls.size(), 3u);
        // The first two calls set quality and pen size, so the colour is the third.
        EXPECT_EQ(canvas.calls[2], c.colour) << c.style;
        const std::vector<std::string> lines = DrawnLines(canvas);
        ASSERT_EQ(lines.size(), c.count) << c.style;
        EXPECT_EQ(lines[0], c.first[0]) << c.style;
        EXPECT_EQ(lines[1], c.first[1]) << c.style;
        EXPECT_EQ(lines.back(), c.last) << c.style;
    }
}

TEST(InkPage, SwapExchangesAllFiveMembers)
{
    PageCollection collection(FakePageContent::Factory());
    auto a = collection.NewPage();
    auto b = collection.NewPage();
    a->strokes.strokes.push_back(StrokeOf({{1, 2}}));
    a->areas.AddArea(PageArea(IntRect(0, 0, 5, 5), AreaSettings(2, 0, 0)));
    FakeContentOf(a->Content()).lines = {"text"};
    a->mailSubject = "subject";
    a->mailRecipient = "someone@example.org";
    // Remembers the object's address, so the check after the swap can tell a moved content object
    // from an equal copy.
    PageContent* contentOfA = &a->Content();

    a->Swap(*b);
    EXPECT_FALSE(a->HasAnything());
    EXPECT_TRUE(a->mailSubject.empty());
    EXPECT_TRUE(a->mailRecipient.empty());
    EXPECT_EQ(b->strokes.Count(), 1u);
    EXPECT_EQ(b->areas.Count(), 1u);
    // The same object now belongs to the other page, so pointers to it stay valid across a swap.
    EXPECT_EQ(&b->Content(), contentOfA);
    EXPECT_EQ(b->mailSubject, "subject");
    EXPECT_EQ(b->mailRecipient, "someone@example.org");
}

TEST(InkPage, SwapContentHandsThePreviousContentBack)
{
    PageCollection collection(FakePageContent::Factory());
    auto page = collection.NewPage();
    auto converted = std::make_unique<FakePageContent>();
    converted->groups = {"circle"};
    // The fake is moved into a pointer to the base type, which the page can fill with whatever
    // content it held before. After the move, converted is null and must not be used.
    std::unique_ptr<PageContent> slot = std::move(converted);
    // Works both ways: the page takes the new content and the slot receives the old, empty one, so
    // a second call would undo the change.
    page->SwapContent(slot);
    EXPECT_TRUE(page->Content().HasShapeGroups());
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->HasContent());

    // An empty slot is ignored and the page keeps its shape groups, so a page is never left
    // without a content object.
    std::unique_ptr<PageContent> none;
    page->SwapContent(none);
    EXPECT_TRUE(page->Content().HasShapeGroups());
}

}  // namespace
