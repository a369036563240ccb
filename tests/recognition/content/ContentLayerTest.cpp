/*
 * Checks a content layer, which holds shape groups and text lines, writes and reads them as text,
 * and lays them out when drawn typeset. Fill supplies the content, and the written form serves to
 * compare it before and after an action. The layout is derived state: DrawTypeset builds it, hits
 * on shapes need it, and an accepted exchange or a successful read throws it away.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ink/PageCollection.h"
#include "ink/text/NumberText.h"
#include "recognition/ContentFixtures.h"
#include "recognition/content/ContentLayer.h"
#include "support/RecordingCanvas.h"

namespace {

using content_fixtures::GroupWith;
using content_fixtures::StrokeOf;

std::string Written(const ContentLayer& layer)
{
    std::ostringstream out;
    ImbueClassic(out);
    layer.Write(out);
    return out.str();
}

// Reaching the end of the text right after the last number sets the end mark but not the failure
// mark, so that counts as success.
bool ReadInto(ContentLayer& layer, const std::string& text)
{
    std::istringstream in(text);
    ImbueClassic(in);
    layer.Read(in);
    return !in.fail();
}

// The text measures are the same whatever the ink, so two lines made here differ in ink and text
// alone.
ContentTextLine LineOf(std::vector<Point> ink, std::u16string text)
{
    ContentTextLine line;
    line.strokes.strokes.push_back(StrokeOf(std::move(ink)));
    line.text = std::move(text);
    line.leftX = 100.0;
    line.rightX = 300.0;
    line.base = 200.0;
    line.mean = 170.0;
    line.ascender = 140.0;
    line.descender = 230.0;
    return line;
}

// Two groups and two lines, one of them with a character outside the BMP.
void Fill(ContentLayer& layer)
{
    ContentShapeGroup circle = GroupWith("circle 0.9 1000 1000 100", {{1000, 1000}, {1010, 1000}});
    ContentShapeGroup line = GroupWith("line 0.72 10 20 110 20", {{10, 20}, {110, 20}});
    layer.AddShapeGroup(circle);
    layer.AddShapeGroup(line);
    ContentTextLine first = LineOf({{100, 200}, {300, 200}}, u"Tavlo");
    ContentTextLine second = LineOf({{100, 500}, {300, 500}}, u"x \U0001F600 y");
    layer.AddTextLine(first);
    layer.AddTextLine(second);
    layer.SetFontSize(42.5);
}

TEST(ContentLayerText, ANewLayerWritesTheEmptyForm)
{
    // The parts are the font size, the number of groups and the number of lines; items follow
    // their own count.
    EXPECT_EQ(Written(ContentLayer{}), "70\n0\n0\n");
}

TEST(ContentLayerText, GroupsAndLinesRoundTripByteForByte)
{
    ContentLayer layer;
    Fill(layer);
    const std::string text = Written(layer);
    ContentLayer read;
    ASSERT_TRUE(ReadInto(read, text));
    EXPECT_EQ(Written(read), text);
    ASSERT_EQ(read.TextLines().size(), 2u);
    // The emoji takes two char16_t units, a surrogate pair, and must come back as the same pair.
    EXPECT_EQ(read.TextLines()[1].text, u"x \U0001F600 y");
    EXPECT_EQ(read.FontSize(), 42.5);
    EXPECT_TRUE(read.HasShapeGroups());
    EXPECT_TRUE(read.HasLayoutShapes());
    EXPECT_FALSE(read.HasTableGroup());
}

TEST(ContentLayerText, BadInputKeepsTheOldContent)
{
    ContentLayer source;
    Fill(source);
    const std::string good = Written(source);
    // Ends where the second group's candidate would start, so that group's strokes are still in
    // the text.
    const std::string oneGroup = Written(source).substr(0, good.find("line 0.72"));
    // The first 2 on a line of its own is the group count after the 42.5, so this index is where
    // the first group starts.
    const std::size_t secondGroupAt = good.find("\n2\n") + 3;
    std::string badSecondGroup = good;
    // The second group's stroke count becomes a word.
    const std::size_t secondStrokes = good.find('\n', good.find("circle 0.9")) + 2;
    // The position lies past the one-digit choice that closes the first group, so the damage comes
    // after a complete group. A reader that stored groups as it went would be caught here.
    badSecondGroup.replace(secondStrokes, 1, "x");
    struct Case {
        const char* name;
        std::string text;
    };
    // The huge counts have few or no items behind them and must fail at the missing ones; a reader
    // that reserved room for the count first could run out of memory.
    const Case cases[] = {
        {"group count -1", "70\n-1\n0\n"},
        {"group count 2000000000", "70\n2000000000\n"},
        {"line count -1", "70\n0\n-1\n"},
        {"line count 2000000000", "70\n0\n2000000000\n1\n"},
        {"no line count", "70\n0\n"},
        {"cut in the first group", good.substr(0, secondGroupAt + 10)},
        {"cut after the first group", oneGroup},
        {"cut in the last line", good.substr(0, good.size() - 4)},
        {"bad second group", badSecondGroup},
        {"empty", ""},
        {"a word for the font size", "big\n0\n0\n"},
    };
    for (const Case& c : cases) {
        ContentLayer layer;
        // The layer starts with the same content as the source, so the good text also describes
        // it, and a partly stored read would show as a difference.
        Fill(layer);
        EXPECT_FALSE(ReadInto(layer, c.text)) << c.name;
        EXPECT_EQ(Written(layer), good) << c.name;
    }
}

TEST(ContentLayerCorrections, ExchangingTwiceRestoresAndDiscardsTheLayoutEachTime)
{
    ContentLayer layer;
    Fill(layer);
    RecordingCanvas canvas;
    std::u16string text = u"Tableau";
    layer.DrawTypeset(canvas);
    ASSERT_FALSE(layer.Layout().IsEmpty());
    // This is a swap: the variable receives the old text, so a second call with the same variable
    // undoes the first.
    layer.ExchangeLineText(0, text);
    EXPECT_EQ(layer.TextLines()[0].text, u"Tableau");
    EXPECT_EQ(text, u"Tavlo");
    EXPECT_TRUE(layer.Layout().IsEmpty());
    layer.DrawTypeset(canvas);
    layer.ExchangeLineText(0, text);
    EXPECT_EQ(layer.TextLines()[0].text, u"Tavlo");
    EXPECT_TRUE(layer.Layout().IsEmpty());

    int choice = 0;
    layer.DrawTypeset(canvas);
    // The choice is 0 already, so the layout is discarded even when the swap changes no value.
    layer.ExchangeShapeChoice(1, choice);
    EXPECT_TRUE(layer.Layout().IsEmpty());
    layer.ExchangeShapeChoice(1, choice);
    EXPECT_EQ(layer.ShapeGroups()[1].Chosen(), 0);
}

TEST(ContentLayerCorrections, IndexesOutsideTheItemsChangeNothing)
{
    ContentLayer layer;
    Fill(layer);
    const std::string before = Written(layer);
    RecordingCanvas canvas;
    layer.DrawTypeset(canvas);
    // Both lists hold two items, so 2 is the first index past the end.
    for (const int index : {-1, 2, 1000000}) {
        std::u16string text = u"other";
        int choice = 5;
        layer.ExchangeLineText(index, text);
        layer.ExchangeShapeChoice(index, choice);
        EXPECT_EQ(text, u"other") << index;
        EXPECT_EQ(choice, 5) << index;
    }
    EXPECT_EQ(Written(layer), before);
    // A refused exchange also keeps the layout that was built.
    EXPECT_FALSE(layer.Layout().IsEmpty());
}

TEST(ContentLayerLayout, AReadOverABuiltLayoutRebuildsIt)
{
    ContentLayer layer;
    Fill(layer);
    RecordingCanvas canvas;
    layer.DrawTypeset(canvas);
    ASSERT_EQ(layer.Layout().Lines().size(), 2u);

    ContentLayer other;
    ContentTextLine line = LineOf({{0, 0}}, u"only");
    other.AddTextLine(line);
    ASSERT_TRUE(ReadInto(layer, Written(other)));
    // Layout lines point at the layer's own text lines. A read replaces those, so a layout kept
    // across it would point at lines that are gone.
    EXPECT_TRUE(layer.Layout().IsEmpty());
    canvas.Clear();
    layer.DrawTypeset(canvas);
    ASSERT_EQ(layer.Layout().Lines().size(), 1u);
    EXPECT_EQ(layer.Layout().Lines()[0].line, &layer.TextLines()[0]);
    EXPECT_TRUE(layer.Layout().Entries().empty());
}

TEST(ContentLayerHitTests, MissesGiveMinusOneAndHitsTheIndexLabelsAndChoice)
{
    ContentLayer layer;
    Fill(layer);
    std::vector<std::string> labels;
    int chosen = -7;
    // No layout yet: nothing to hit.
    EXPECT_EQ(layer.HitTestShapeGroup({1000, 1100}, 100.0, labels, chosen), -1);
    RecordingCanvas canvas;
    layer.DrawTypeset(canvas);
    EXPECT_EQ(layer.HitTestShapeGroup({5000, 5000}, 100.0, labels, chosen), -1);
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(chosen, -7);
    // A hit replaces what the caller's list held, whereas the miss above left both the list and
    // the -7 untouched.
    labels = {"stale"};
    EXPECT_EQ(layer.HitTestShapeGroup({1000, 1105}, 100.0, labels, chosen), 0);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(labels, std::vector<std::string>{"0.9\tcircle"});

    std::u16string text;
    EXPECT_EQ(layer.HitTestTextLine({-5000, -5000}, 100.0, text), -1);
    const Box2d box = layer.Layout().Lines()[1].box;
    // One unit inside the top left corner of the box is a hit even with a limit of 1.0.
    EXPECT_EQ(layer.HitTestTextLine({static_cast<int>(box.left) + 1, static_cast<int>(box.top) + 1}, 1.0, text), 1);
    EXPECT_EQ(text, u"x \U0001F600 y");
}

TEST(ContentLayerPages, TheFactoryMakesLayersThatHoldLoadedContent)
{
    PageCollection pages(ContentLayer::Factory());
    ASSERT_EQ(pages.PageCount(), 1u);
    auto* layer = dynamic_cast<ContentLayer*>(&pages.Page(0)->Content());
    ASSERT_NE(layer, nullptr);
    ContentLayer source;
    Fill(source);
    ASSERT_TRUE(ReadInto(*layer, Written(source)));
    EXPECT_TRUE(pages.HoldsContent());
    EXPECT_FALSE(pages.HasTables());
    ContentShapeGroup table = GroupWith("table 0.9 3 0 100 200 2 0 50", {{0, 0}, {200, 50}});
    layer->AddShapeGroup(table);
    // The answer changes as soon as the group is added, without a drawing in between, so it does
    // not wait for a layout.
    EXPECT_TRUE(pages.HasTables());
}

}  // namespace
