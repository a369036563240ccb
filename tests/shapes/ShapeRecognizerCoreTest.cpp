/*
 * Checks how ShapeRecognizerCore ranks models, narrows the error allowed to later fits, stores
 * strokes and looks up kinds. Most tests use a core whose model 0 is the real drawing model,
 * followed by stubs that return a scripted error and record how they were called. With weight 1 an
 * error e scores 1 / (1 + e), and the drawing scores 0.5, which is the mark the stubs have to
 * beat. The last tests use the default core and its registry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/shapes/StubShapes.h"
#include "shapes/kinds/DrawingShape.h"
#include "shapes/ShapeModels.h"
#include "shapes/ShapeRecognizerCore.h"

namespace {

// One scripted stub. At weight 1 an error of 0.25 scores 0.8 and an error of 3 scores 0.25.
struct StubModel {
    std::string keyword;
    double error;
    double weight = 1.0;
};

// A core over the drawing model followed by stubs with scripted fit errors.
class CoreWithStubs {
public:
    // The drawing takes index 0, so the first entry of stubs is model 1.
    explicit CoreWithStubs(const std::vector<StubModel>& stubs, double drawingWeight = 1.0)
        : core_(MakeModels(stubs, drawingWeight))
    {
    }

    ShapeRecognizerCore& core() { return core_; }
    // The cast is unchecked: modelIndex must be 1 or more, because model 0 is a DrawingShape.
    StubShape& stub(int modelIndex) { return static_cast<StubShape&>(core_.Model(modelIndex)); }

    // Returns a copy, so a test can keep one ranking and compare it with a later run.
    std::vector<int> Rank(unsigned maxCount)
    {
        core_.Recognize(maxCount);
        return core_.Ranking();
    }

private:
    // Static because it runs while core_ is still being constructed.
    static std::vector<std::unique_ptr<RecognizedShape>> MakeModels(const std::vector<StubModel>& stubs,
                                                                    double drawingWeight)
    {
        std::vector<std::unique_ptr<RecognizedShape>> models;
        models.push_back(std::make_unique<DrawingShape>());
        models.back()->SetWeight(drawingWeight);
        for (const StubModel& s : stubs) {
            models.push_back(std::make_unique<StubShape>(s.keyword, s.error));
            models.back()->SetWeight(s.weight);
        }
        return models;
    }

    ShapeRecognizerCore core_;
};

// Adds one stroke of 101 points along the x axis and does not clear first, so repeated calls add
// strokes.
void FeedStraightStroke(ShapeRecognizerCore& core)
{
    for (int x = 0; x <= 100; ++x) {
        core.AddPoint(x, 0);
    }
    core.EndStroke();
}

TEST(RecognizeRanking, PerfectFitRanksAboveTheDrawing)
{
    CoreWithStubs c({{"line", 0.0}});
    FeedStraightStroke(c.core());
    EXPECT_EQ(c.Rank(12), (std::vector<int>{1, 0}));
    EXPECT_EQ(c.core().Model(1).Score(), 1.0);
    EXPECT_EQ(c.core().Model(0).Score(), 0.5);
    // A second run on the same core starts a new ranking, here with room for one.
    EXPECT_EQ(c.Rank(1), (std::vector<int>{1}));
}

// A weight of zero or below switches a model off: its fit is not called, its score is 0 and it is
// missing from the ranking even when there is room.
TEST(RecognizeRanking, SwitchedOffModelsAreNotFittedOrRanked)
{
    struct Case {
        const char* name;
        double drawingWeight;
        double lineWeight;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"only the drawing on", 1.0, 0.0, {0}},
        {"all off", 0.0, -1.0, {}},
        {"only the line on", 0.0, 1.0, {1}},
    };
    for (const Case& k : cases) {
        CoreWithStubs c({{"line", 0.0, k.lineWeight}}, k.drawingWeight);
        EXPECT_EQ(c.Rank(12), k.expected) << k.name;
        EXPECT_EQ(c.stub(1).fitCalls, k.lineWeight > 0 ? 1 : 0) << k.name;
        EXPECT_EQ(c.core().Model(1).Score(), k.lineWeight > 0 ? 1.0 : 0.0) << k.name;
    }
    CoreWithStubs onlyDrawing({{"line", 0.0, 0.0}});
    onlyDrawing.Rank(12);
    EXPECT_EQ(onlyDrawing.core().Model(0).Score(), 0.5);
}

TEST(RecognizeRanking, TiesGoToTheLaterModelUnlessTheRankingIsFull)
{
    // Models 1 and 2 both score 0.8.
    struct Case {
        unsigned maxCount;
        std::vector<int> expected;
    };
    // Models are tried in index order. With two places, model 1 gives {1, 0}; model 2 beats the
    // drawing's 0.5, goes in front of its equal and pushes the drawing out. With one place, model
    // 2 would have to beat 0.8 and only equals it, so model 1 stays.
    const Case cases[] = {
        {12, {2, 1, 0}},
        {3, {2, 1, 0}},
        {2, {2, 1}},
        {1, {1}},
    };
    for (const Case& k : cases) {
        CoreWithStubs c({{"first", 0.25}, {"second", 0.25}});
        EXPECT_EQ(c.Rank(k.maxCount), k.expected) << k.maxCount;
    }
}

TEST(RecognizeRanking, MaxCountBelowOneCountsAsOne)
{
    CoreWithStubs c({{"line", 0.0}});
    EXPECT_EQ(c.Rank(0), (std::vector<int>{1}));
}

TEST(RecognizeRanking, RejectedFitsRankLastOnlyWhileThereIsRoom)
{
    CoreWithStubs c({{"rejected", RecognizedShape::kRejected}, {"good", 0.1}});
    // The scores are 1 / 1.1, 0.5 and about 0.000001, so the rejected model comes after even the
    // drawing.
    EXPECT_EQ(c.Rank(12), (std::vector<int>{2, 0, 1}));
    EXPECT_NEAR(c.core().Model(1).Score(), 1e-6, 1e-9);
    EXPECT_EQ(c.Rank(1), (std::vector<int>{2}));
}

TEST(RecognizeThreshold, RisesOnceTheRankingIsFullAndNarrowsLaterFits)
{
    // With a single place the drawing fills the ranking first, and the score to beat becomes the
    // error limit 1 / score - 1. Model 1 may err by 1.0 and takes the place with 0.8; models 2 and
    // 3 may then err by 0.25, and only model 3 stays below that.
    CoreWithStubs c({{"a", 0.25}, {"b", 3.0}, {"c", 0.0}});
    c.Rank(1);
    // Threshold 1e-10 for model 1; then 0.5 (drawing); then 0.8 (model 1 took the place).
    ASSERT_EQ(c.stub(1).maxErrors.size(), 1u);
    EXPECT_DOUBLE_EQ(c.stub(1).maxErrors[0], 1.0 / 0.5 - 1.0);
    EXPECT_DOUBLE_EQ(c.stub(2).maxErrors[0], 1.0 / 0.8 - 1.0);
    EXPECT_DOUBLE_EQ(c.stub(3).maxErrors[0], 1.0 / 0.8 - 1.0);
    EXPECT_EQ(c.core().Ranking(), (std::vector<int>{3}));

    // Twelve places are never filled by three models, so the limit keeps its loose starting value.
    CoreWithStubs roomy({{"a", 0.25}, {"b", 3.0}});
    roomy.Rank(12);
    EXPECT_DOUBLE_EQ(roomy.stub(2).maxErrors[0], 1.0 / 1e-10 - 1.0);
}

TEST(RecognizeThreshold, AFitGivingUpAtMaxErrorDoesNotRank)
{
    CoreWithStubs c({{"quitter", 0.0}});
    // Returning the limit itself gives exactly the score to beat, here 1 / (1 + 1.0) = 0.5. A full
    // ranking needs a better score, so the drawing keeps its place.
    c.stub(1).fit = [](const ShapeRecognizerCore&, double maxError) { return maxError; };
    EXPECT_EQ(c.Rank(1), (std::vector<int>{0}));
}

TEST(RecognizeRuns, RepeatGivesTheSameRankingAndClearKeepsIt)
{
    CoreWithStubs c({{"a", 0.5}, {"b", 0.1}, {"c", 2.0}});
    FeedStraightStroke(c.core());
    const std::vector<int> first = c.Rank(12);
    // The scores are 0.909 for b, 0.667 for a, 0.5 for the drawing and 0.333 for c.
    EXPECT_EQ(first, (std::vector<int>{2, 1, 0, 3}));
    EXPECT_EQ(c.Rank(12), first);

    // Clear drops the strokes, the bounding box and the line fit data, while the ranking and the
    // model scores stay readable.
    c.core().Clear();
    EXPECT_EQ(c.core().Ranking(), first);
    EXPECT_NEAR(c.core().Model(2).Score(), 1.0 / 1.1, 1e-12);
    EXPECT_TRUE(c.core().Strokes().empty());
    EXPECT_TRUE(c.core().BoundingBox().IsEmpty());
    EXPECT_TRUE(c.core().LineFit().Strokes().empty());
}

TEST(CoreStrokes, DotsAreStoredButKeptOutOfTheLineFit)
{
    CoreWithStubs c({});
    ShapeRecognizerCore& core = c.core();
    for (int i = 0; i < 3; ++i) {
        core.AddPoint(7, -2);
    }
    core.EndStroke();
    core.EndStroke();  // an empty stroke
    core.AddPoint(0, 0);
    core.AddPoint(30, 40);
    core.EndStroke();

    // The count includes the empty stroke. The dot also widens the bounding box, whose top edge of
    // -2 comes from it alone.
    ASSERT_EQ(core.Strokes().size(), 3u);
    EXPECT_EQ(core.Strokes().front(), (std::vector<Point>{{7, -2}, {7, -2}, {7, -2}}));
    EXPECT_EQ(core.BoundingBox(), IntRect(0, -2, 30, 40));
    EXPECT_DOUBLE_EQ(core.BoundingBox().DiagonalLength(), std::sqrt(30.0 * 30.0 + 42.0 * 42.0));
    ASSERT_EQ(core.LineFit().Strokes().size(), 1u);
    // The line fit points into the core's own stroke storage rather than at a copy.
    EXPECT_EQ(core.LineFit().Strokes()[0].points, core.Strokes().back().data());
    EXPECT_DOUBLE_EQ(core.LineFit().Moments().w, 50.0);
}

TEST(CoreStrokes, FitsSeeEveryStrokeFedSinceTheLastClear)
{
    CoreWithStubs c({{"probe", 0.0}});
    std::vector<std::size_t> seen;
    // The stub notes how many strokes each fit sees: two fed before the first run, then one after
    // Clear.
    c.stub(1).fit = [&](const ShapeRecognizerCore& core, double) {
        seen.push_back(core.Strokes().size());
        return 0.0;
    };
    FeedStraightStroke(c.core());
    FeedStraightStroke(c.core());
    c.Rank(12);
    c.core().Clear();
    FeedStraightStroke(c.core());
    c.Rank(12);
    EXPECT_EQ(seen, (std::vector<std::size_t>{2, 1}));
}

TEST(CoreFindKind, ExactKeywordFromTheLastModel)
{
    // The repeated keyword shows that the highest index wins, 3 rather than 1. Case, a trailing
    // space or a shortened word leads to -1.
    CoreWithStubs c({{"line", 1.0}, {"circle", 1.0}, {"line", 1.0}});
    struct Case {
        const char* keyword;
        int expected;
    };
    const Case cases[] = {
        {"drawing", 0}, {"circle", 2}, {"line", 3}, {"Circle", -1}, {"line ", -1}, {"lin", -1}, {"", -1},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.core().FindKind(k.keyword), k.expected) << '"' << k.keyword << '"';
    }
}

TEST(ShapeModelRegistry, TwelveKeywordsInModelOrder)
{
    const std::vector<std::string_view> expected = {"drawing", "line",  "triangle", "parallelogram",
                                                    "arrow",   "curlarrow", "table", "arc",
                                                    "ellipse", "circle", "rectangle", "diamond"};
    std::vector<std::string_view> keywords;
    for (const ShapeModelEntry& entry : ShapeModelOrder()) {
        keywords.push_back(entry.keyword);
    }
    EXPECT_EQ(keywords, expected);

    // Every registered kind is made with its own keyword, weight 1 and score 0,
    // and the default core holds them in that order.
    ShapeRecognizerCore core;
    int index = 0;
    for (const ShapeModelEntry& entry : ShapeModelOrder()) {
        // An entry without a make function has no model in the default core, so index moves on
        // only for entries that have one.
        if (entry.make == nullptr) {
            continue;
        }
        // Stops the test before Model would be asked for an index past the end.
        ASSERT_LT(index, core.ModelCount());
        EXPECT_EQ(core.Model(index).KindName(), entry.keyword);
        EXPECT_EQ(core.Model(index).Weight(), 1.0);
        EXPECT_EQ(core.Model(index).Score(), 0.0);
        ++index;
    }
    EXPECT_EQ(index, core.ModelCount());
    EXPECT_EQ(core.FindKind("drawing"), 0);
}

TEST(ShapeModelRegistry, EmptyCoreStillRanksTheDrawing)
{
    ShapeRecognizerCore core;
    core.Recognize(12);
    ASSERT_FALSE(core.Ranking().empty());
    EXPECT_EQ(core.Model(core.Ranking()[0]).KindName(), "drawing");
    EXPECT_EQ(core.Model(core.Ranking()[0]).Score(), 0.5);
}

}  // namespace
