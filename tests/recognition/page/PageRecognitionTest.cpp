/*
 * Runs whole-page recognition against a fake engine and checks where the strokes end up: in text
 * lines, in shape groups, or nowhere. The fixture holds the areas, strokes, progress ink, layer
 * and stop callback that RecognizePage works on; a test typically fills the first two, calls
 * Recognize and reads the layer. Mode and language come from an area, or from the default settings
 * for strokes outside the areas. Two step callbacks act on a run from its polls: one stops it at a
 * chosen poll, the other makes the analysis run out of memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../EngineFixture.h"
#include "layout/AllocationLimit.h"
#include "ink/PageAreaList.h"
#include "ink/ProgressCallbacks.h"
#include "ink/SegmentedInk.h"
#include "ink/StrokeList.h"
#include "recognition/content/ContentLayer.h"
#include "recognition/page/PageRecognition.h"
#include "recognition/page/PenClassLayout.h"
#include "testing/layout/SearchInk.h"
#include "testing/ink/SyntheticHandwriting.h"

namespace {

// The top byte is the opacity: 0xff is opaque, while the 0x80 and 0xfe used further down count as
// translucent.
constexpr std::uint32_t kBlue = 0xff0000b0;
constexpr std::uint32_t kRed = 0xffc00000;

const LanguageInstalledTest kAllInstalled = [](int) { return true; };

InkStroke StrokeOf(const std::vector<Point>& points, std::uint32_t colour = kBlue)
{
    InkStroke stroke(PenStyle(colour, 3.0f, 3.0f, 0));
    stroke.path.points = points;
    return stroke;
}

void Append(StrokeList& list, const std::vector<search_ink::Stroke>& strokes, std::uint32_t colour = kBlue)
{
    for (const search_ink::Stroke& points : strokes) {
        list.strokes.push_back(StrokeOf(points, colour));
    }
}

// One written line of hump words, about 40 units high, with its baseline near y.
void AppendWriting(StrokeList& list, std::int32_t left, std::int32_t top, int words = 4, std::int32_t size = 40)
{
    synthetic::HandwritingLayout layout;
    layout.wordsPerLine = words;
    layout.writingSize = size;
    layout.left = left;
    layout.top = top;
    for (const StrokePath& path : synthetic::WriteHandwriting(layout).strokes) {
        list.strokes.push_back(StrokeOf(path.points));
    }
}

// The second setting, 10, is the area's language, the number a LanguageInstalledTest is asked
// about.
PageArea Area(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, int mode)
{
    return PageArea(IntRect{left, top, right, bottom}, AreaSettings(mode, 10, 1));
}

// Answers true until its stop poll (1-based; 0 never stops) and notes what the
// recognition had done by then.
class ScriptedStep : public StepCallback {
public:
    ScriptedStep(const FakeEngine& engine, const SegmentedInk& progress) : engine_(engine), progress_(progress) {}
    bool KeepGoing() override
    {
        // Counts before comparing, so the first poll is 1 and a stopAt of 0 never matches. Just
        // one poll answers false: a caller that polled again after the stop would be told to go on
        // and would push `polls` past stopAt, which the stop test would notice.
        ++polls;
        if (polls != stopAt) {
            return true;
        }
        engineCallsAtStop = engine_.Calls().size();
        progressStrokesAtStop = progress_.StrokeCount();
        return false;
    }
    int stopAt = 0;
    int polls = 0;
    std::size_t engineCallsAtStop = 0;
    std::size_t progressStrokesAtStop = 0;

private:
    const FakeEngine& engine_;
    const SegmentedInk& progress_;
};

class PageRecognitionTest : public EngineFixture {
protected:
    bool Recognize(const AreaSettings& defaults, const LanguageInstalledTest& installed = kAllInstalled)
    {
        return RecognizePage(areas, strokes, progress, layer, step, defaults, installed);
    }
    int TextLineCount() const { return static_cast<int>(layer.TextLines().size()); }
    int GroupCount() const { return static_cast<int>(layer.ShapeGroups().size()); }
    std::size_t GroupStrokes(int group) const { return layer.ShapeGroups()[group].Strokes().Count(); }
    std::string ChosenKind(int group) const { return layer.ShapeGroups()[group].ChosenShape()->KindName(); }
    // Checks the candidate count as well as the kind, so a group that merely chose the drawing
    // among several candidates does not pass.
    bool IsDrawingGroup(int group) const
    {
        const ContentShapeGroup& shapes = layer.ShapeGroups()[group];
        return shapes.Candidates().size() == 1 && ChosenKind(group) == "drawing";
    }

    PageAreaList areas;
    StrokeList strokes;
    SegmentedInk progress{2100, 2970};
    ContentLayer layer;
    // Declared after progress, to which it keeps a reference, so it is destroyed first.
    ScriptedStep step{fake, progress};
};

const AreaSettings kIgnoreOutside(AreaSettings::kIgnoreMode, 10, 1);
const AreaSettings kDrawingOutside(4, 10, 1);

TEST_F(PageRecognitionTest, StrokeInsideTwoAreasGoesToTheLaterOne)
{
    areas.AddArea(Area(0, 0, 1000, 1000, 4));
    areas.AddArea(Area(0, 0, 400, 400, 4));
    // The first and third strokes lie inside both areas, the second only inside the larger one, as
    // (600, 600) is beyond 400.
    strokes.strokes.push_back(StrokeOf(search_ink::Straight({100, 100}, {300, 300}, 10)));
    strokes.strokes.push_back(StrokeOf(search_ink::Straight({600, 600}, {900, 700}, 10)));
    strokes.strokes.push_back(StrokeOf(search_ink::Straight({150, 300}, {350, 100}, 10)));

    ASSERT_TRUE(Recognize(kIgnoreOutside));

    // The later area is converted first and keeps both strokes inside it.
    ASSERT_EQ(GroupCount(), 2);
    EXPECT_TRUE(IsDrawingGroup(0));
    EXPECT_TRUE(IsDrawingGroup(1));
    ASSERT_EQ(GroupStrokes(0), 2u);
    EXPECT_EQ(layer.ShapeGroups()[0].Strokes().strokes[0], strokes.strokes[0]);
    EXPECT_EQ(layer.ShapeGroups()[0].Strokes().strokes[1], strokes.strokes[2]);
    ASSERT_EQ(GroupStrokes(1), 1u);
    EXPECT_EQ(layer.ShapeGroups()[1].Strokes().strokes[0], strokes.strokes[1]);
    EXPECT_EQ(TextLineCount(), 0);
}

TEST_F(PageRecognitionTest, IgnoredFormattedAndTranslucentStrokesAppearNowhere)
{
    areas.AddArea(Area(0, 0, 500, 500, AreaSettings::kIgnoreMode));
    areas.AddArea(Area(600, 0, 1100, 500, AreaSettings::kFormattedTextMode));
    // Strokes 0 and 1 fall in the ignored and the formatted area, 2 is translucent, and 4 is
    // translucent by a single step (0xfe). Only stroke 3, opaque and outside the areas, is left
    // for the default drawing mode.
    strokes.strokes.push_back(StrokeOf(search_ink::Straight({100, 100}, {300, 300}, 10)));
    strokes.strokes.push_back(StrokeOf(search_ink::Straight({700, 100}, {900, 300}, 10)));
    strokes.strokes.push_back(StrokeOf(search_ink::Straight({100, 800}, {300, 900}, 10), 0x80c00000u));
    strokes.strokes.push_back(StrokeOf(search_ink::Straight({100, 1200}, {300, 1300}, 10)));
    // Translucent inside a drawing area too.
    areas.AddArea(Area(0, 1500, 500, 2000, 4));
    strokes.strokes.push_back(StrokeOf(search_ink::Straight({100, 1600}, {300, 1700}, 10), 0xfe0000b0u));

    ASSERT_TRUE(Recognize(kDrawingOutside));

    ASSERT_EQ(GroupCount(), 1);
    EXPECT_TRUE(IsDrawingGroup(0));
    ASSERT_EQ(GroupStrokes(0), 1u);
    EXPECT_EQ(layer.ShapeGroups()[0].Strokes().strokes[0], strokes.strokes[3]);
    EXPECT_EQ(TextLineCount(), 0);
    EXPECT_TRUE(fake.Calls().empty());
}

TEST_F(PageRecognitionTest, FreeDrawingRunsSplitAtPenChangesAndText)
{
    const auto box = [](std::int32_t left) {
        return search_ink::Stroke(synthetic::BoxStroke(left, 1000, 500, 400).points);
    };
    struct Case {
        const char* name;
        std::vector<std::string> sequence;  // "red", "blue" boxes, "text" lines
        int drawingGroups;
    };
    // Runs follow the order of writing, not the place on the page: the text lies above the boxes,
    // yet a line written between two blue boxes splits them into two drawings. Two blue boxes in a
    // row share one.
    const std::vector<Case> cases = {
        {"one pen", {"blue", "blue"}, 1},
        {"pen change", {"blue", "red"}, 2},
        {"text between same-pen drawings", {"blue", "text", "blue"}, 2},
        {"all text", {"text", "text"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No areas are set, so mode 1 of the defaults applies to the whole page. Strokes and layer
        // start anew so that the counts cover this case alone.
        strokes = {};
        ContentLayer fresh;
        layer.Swap(fresh);
        std::int32_t x = 100;
        std::int32_t textTop = 100;
        for (const std::string& item : c.sequence) {
            if (item == "text") {
                AppendWriting(strokes, 100, textTop);
                textTop += 300;
            } else {
                strokes.strokes.push_back(StrokeOf(box(x), item == "red" ? kRed : kBlue));
                x += 700;
            }
        }
        ASSERT_TRUE(Recognize(AreaSettings(1, 10, 1)));
        EXPECT_EQ(GroupCount(), c.drawingGroups);
        for (int g = 0; g < GroupCount(); ++g) {
            EXPECT_TRUE(IsDrawingGroup(g));
        }
    }
}

// A line of writing above a diagram of two boxes joined by an arrow.
void AppendTextAndDiagram(StrokeList& list)
{
    AppendWriting(list, 100, 100);
    Append(list, search_ink::FourStrokeBox(200, 800, 300, 200));
    Append(list, search_ink::ThreeStrokeArrow({520, 900}, {780, 900}));
    Append(list, search_ink::FourStrokeBox(800, 800, 300, 200));
}

TEST_F(PageRecognitionTest, StopAtEveryPollEndsThePageThere)
{
    AppendTextAndDiagram(strokes);
    areas.AddArea(Area(0, 0, 2000, 2000, 2));
    // A full run comes first: it counts the polls to stop at, and it must yield both text and
    // shapes so that the stops below reach into both conversions.
    ASSERT_TRUE(Recognize(kIgnoreOutside));
    const int lastPoll = step.polls;
    ASSERT_GT(TextLineCount(), 0);
    ASSERT_GT(GroupCount(), 0);

    int stopsInsideAnalysis = 0;
    for (int k = 1; k <= lastPoll; ++k) {
        SCOPED_TRACE(k);
        ContentLayer fresh;
        layer.Swap(fresh);
        // Ink or calls left over from the previous pass would mix into the snapshots that
        // ScriptedStep takes at the stop.
        progress.Clear();
        fake.ClearCalls();
        step.polls = 0;
        step.stopAt = k;

        EXPECT_FALSE(Recognize(kIgnoreOutside));
        EXPECT_EQ(step.polls, k);
        // Only the engine's clean-up may follow the stop.
        for (std::size_t i = step.engineCallsAtStop; i < fake.Calls().size(); ++i) {
            const std::string& call = fake.Calls()[i];
            EXPECT_TRUE(call.starts_with("Release(") || call.starts_with("DestroyEngine(")) << call;
        }
        // A stop inside the analysis leaves its partial grouping on show.
        EXPECT_EQ(progress.StrokeCount(), step.progressStrokesAtStop);
        if (step.progressStrokesAtStop > 0) {
            ++stopsInsideAnalysis;
            EXPECT_GT(progress.LabelCount(), 0u);
        }
    }
    // Without a stop inside the analysis, the label check in the loop would never have run and the
    // test would prove nothing about it.
    EXPECT_GT(stopsInsideAnalysis, 0);
}

TEST_F(PageRecognitionTest, FontSizeIsTheMeanOfTheAreaEstimates)
{
    // Humps of exactly 50 units: the segmenter's writing size is 50.
    synthetic::HandwritingLayout writing;
    // Just one estimate goes into the mean here. Without jitter the writing size is exactly 50,
    // which gives a font size of 60, distinct from the 70 that an unconverted page reports.
    writing.writingSize = 50;
    writing.heightJitter = 0.0;
    for (const StrokePath& path : synthetic::WriteHandwriting(writing).strokes) {
        strokes.strokes.push_back(StrokeOf(path.points));
    }
    ASSERT_TRUE(Recognize(AreaSettings(0, 10, 1)));
    EXPECT_EQ(layer.FontSize(), 60.0);
    EXPECT_GT(TextLineCount(), 0);
    EXPECT_EQ(GroupCount(), 0);
}

TEST_F(PageRecognitionTest, ShapeModesAloneKeepTheDefaultFontSize)
{
    for (const int mode : {3, 6}) {
        SCOPED_TRACE(mode);
        strokes = {};
        ContentLayer fresh;
        layer.Swap(fresh);
        Append(strokes, search_ink::FourStrokeBox(200, 800, 300, 200));
        ASSERT_TRUE(Recognize(AreaSettings(mode, 10, 1)));
        EXPECT_GT(GroupCount(), 0);
        EXPECT_EQ(layer.FontSize(), ContentLayer::kDefaultFontSize);
    }
}

TEST_F(PageRecognitionTest, UnconvertedDefaultModeGivesAnEmptyLayer)
{
    AppendTextAndDiagram(strokes);
    for (const int mode : {AreaSettings::kIgnoreMode, AreaSettings::kFormattedTextMode}) {
        SCOPED_TRACE(mode);
        // Strokes outside the areas take the default mode, and neither of these two converts them,
        // so the layer needs no reset between the passes.
        ASSERT_TRUE(Recognize(AreaSettings(mode, 10, 1)));
        EXPECT_EQ(GroupCount(), 0);
        EXPECT_EQ(TextLineCount(), 0);
        EXPECT_EQ(layer.FontSize(), 70.0);
    }
    EXPECT_TRUE(fake.Calls().empty());
}

TEST_F(PageRecognitionTest, DrawingAreaKeepsAllItsInkAsOneDrawing)
{
    AppendTextAndDiagram(strokes);
    // The area covers the writing, the boxes and the arrow alike; in mode 4 they stay one group in
    // their original order.
    areas.AddArea(Area(0, 0, 2000, 2000, 4));
    ASSERT_TRUE(Recognize(kIgnoreOutside));
    ASSERT_EQ(GroupCount(), 1);
    EXPECT_TRUE(IsDrawingGroup(0));
    EXPECT_EQ(layer.ShapeGroups()[0].Strokes(), strokes);
}

TEST_F(PageRecognitionTest, SinglePointStrokesJoinNoShapeGroup)
{
    Append(strokes, search_ink::FourStrokeBox(200, 800, 300, 200));
    // Two equal points still count as a single point. The dot lies inside the box, which spans 200
    // to 500 across and 800 to 1000 down, so its position would not keep it out; the 4 strokes
    // counted below are the box's sides.
    strokes.strokes.push_back(StrokeOf({{350, 900}, {350, 900}}));
    ASSERT_TRUE(Recognize(AreaSettings(3, 10, 1)));
    ASSERT_GT(GroupCount(), 0);
    std::size_t grouped = 0;
    for (const ContentShapeGroup& group : layer.ShapeGroups()) {
        for (const InkStroke& stroke : group.Strokes().strokes) {
            EXPECT_FALSE(stroke.path.IsSinglePoint());
            ++grouped;
        }
    }
    EXPECT_EQ(grouped, 4u);
}

TEST_F(PageRecognitionTest, SplitByPenTakesTheLastStrokesPenFirst)
{
    strokes.strokes.push_back(StrokeOf(search_ink::Straight({100, 100}, {400, 100}, 10), kRed));
    strokes.strokes.push_back(StrokeOf(search_ink::Straight({100, 500}, {400, 500}, 10), kBlue));
    strokes.strokes.push_back(StrokeOf({{600, 600}}, kRed));
    strokes.strokes.push_back(StrokeOf(search_ink::Straight({100, 900}, {400, 900}, 10), kBlue));
    strokes.strokes.push_back(StrokeOf({{700, 700}, {700, 700}}, kBlue));
    SegmentedInk areaInk(2100, 2970);

    // Blue is the pen of the last stroke, so blue strokes 1 and 3 come first and red stroke 0
    // follows. The single-point strokes 2 and 4 are dropped, which leaves 5 - 2 = 3.
    ASSERT_TRUE(SplitByPen(strokes, areaInk, progress, step, layer));

    const std::vector<InkStroke>& grouped = areaInk.Strokes().strokes;
    ASSERT_EQ(grouped.size(), 3u);
    EXPECT_EQ(grouped[0].pen.colour, kBlue);
    EXPECT_EQ(grouped[1].pen.colour, kBlue);
    EXPECT_EQ(grouped[2], strokes.strokes[0]);
    for (std::size_t i = 0; i < grouped.size(); ++i) {
        EXPECT_GE(areaInk.GroupOfStroke(static_cast<int>(i)), 0);
    }
    // Each class ends with the progress ink cleared.
    EXPECT_EQ(progress.StrokeCount(), 0u);
    EXPECT_EQ(GroupCount(), 0);
}

// Runs the analysis out of memory from its first poll on, and lifts the limit
// at the next poll after it, before the recognition allocates again.
class MemoryCuttingStep : public StepCallback {
public:
    explicit MemoryCuttingStep(const SegmentedInk& progress) : progress_(progress) {}
    bool KeepGoing() override
    {
        // An active limit is dealt with first, so the poll after the arming one lifts it.
        // Tripped() must be read before reset() destroys the limit, and `armed` keeps the limit
        // from being set a second time.
        if (limit_) {
            tripped = tripped || limit_->Tripped();
            limit_.reset();
        } else if (!armed && progress_.StrokeCount() > 0) {
            // Strokes in the progress ink are the sign that the analysis has begun.
            armed = true;
            limit_.emplace(0);
        }
        return true;
    }
    bool armed = false;
    bool tripped = false;

private:
    const SegmentedInk& progress_;
    std::optional<AllocationLimit> limit_;
};

TEST_F(PageRecognitionTest, FailedAnalysisKeepsThePenClassAsOneDrawing)
{
    Append(strokes, search_ink::FourStrokeBox(200, 800, 300, 200));
    Append(strokes, search_ink::ThreeStrokeArrow({520, 900}, {780, 900}));
    MemoryCuttingStep cutting(progress);

    // Called directly because Recognize passes the fixture's own step. Box and arrow share one pen
    // and so form a single class, whose 4 + 3 strokes come back as one drawing in their original
    // order.
    ASSERT_TRUE(RecognizePage(areas, strokes, progress, layer, cutting, AreaSettings(3, 10, 1), kAllInstalled));

    ASSERT_TRUE(cutting.armed);
    EXPECT_TRUE(cutting.tripped);
    ASSERT_EQ(GroupCount(), 1);
    EXPECT_TRUE(IsDrawingGroup(0));
    EXPECT_EQ(layer.ShapeGroups()[0].Strokes(), strokes);
    EXPECT_EQ(TextLineCount(), 0);
}

TEST_F(PageRecognitionTest, AreaOfAMissingLanguageConvertsNothingAndKeepsItsSettings)
{
    AppendWriting(strokes, 100, 100);
    const PageArea area(IntRect{0, 0, 2000, 2000}, AreaSettings(0, 3, 1));
    areas.AddArea(area);
    const LanguageInstalledTest allButThree = [](int language) { return language != 3; };

    // Drawing mode outside makes a leak visible: if the skipped area's strokes were handed to the
    // defaults, whose language 10 is installed, they would show up as drawings.
    ASSERT_TRUE(Recognize(kDrawingOutside, allButThree));

    EXPECT_EQ(GroupCount(), 0);
    EXPECT_EQ(TextLineCount(), 0);
    EXPECT_TRUE(fake.Calls().empty());
    // Skipping the area must not rewrite its stored mode or language.
    EXPECT_EQ(areas.GetArea(0), area);
}

}  // namespace
