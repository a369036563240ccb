/*
 * Runs the stroke group classifier on drawn ink and checks which kind wins, with what score,
 * parameters and stroke count. Classify turns the strokes into views, fills the outputs with stale
 * values and makes the call, so each test sees what the classifier itself wrote. The weight array
 * chooses the competing kinds: position 0 is the drawing, and a weight of 0 or less takes a kind
 * out. ShapeKindWeightPosition maps keywords to the same positions, and the last test checks that
 * the two agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shapes/DrawnCurves.h"
#include "tests/shapes/DrawnPolygons.h"
#include "shapes/StrokeGroupClassifier.h"

namespace {

// The views hold pointers into the strokes' own buffers, so the strokes must outlive the views and
// must not be resized while these are in use.
std::vector<PointArray> Views(const std::vector<std::vector<Point>>& strokes)
{
    std::vector<PointArray> views;
    for (const std::vector<Point>& stroke : strokes) {
        views.push_back({stroke.data(), static_cast<int>(stroke.size())});
    }
    return views;
}

ShapeKindWeights AllWeights(double weight)
{
    ShapeKindWeights weights;
    weights.fill(weight);
    return weights;
}

// The count starts at -1, which no test expects, so an expected 0 proves that the classifier set
// it.
struct Classified {
    ShapeGroupResult result;
    int strokeCount = -1;
};

Classified Classify(const std::vector<std::vector<Point>>& strokes, const ShapeKindWeights& weights)
{
    Classified classified;
    // Left-overs of an earlier call must not survive.
    classified.result = {0.25, "stale", {1, 2, 3}};
    // The temporary views live until the end of this statement, which covers the whole call.
    ClassifyStrokeGroup(classified.result, Views(strokes), classified.strokeCount, weights);
    return classified;
}

const std::vector<std::vector<Point>> kCircle = {drawn::EllipseStroke(300, 200, 100, 100, 0, 200)};

TEST(ClassifyStrokeGroup, OnlyTheDrawingWeightGivesTheDrawing)
{
    // Zero and a negative weight must both switch the other kinds off, so the drawing wins even on
    // a clean circle. Its score is 0.5 for weight 1 and 0.75 for weight 3.
    for (const double other : {0.0, -1.0}) {
        for (const double w : {1.0, 3.0}) {
            ShapeKindWeights weights = AllWeights(other);
            weights[0] = w;
            const Classified c = Classify(kCircle, weights);
            EXPECT_EQ(c.result.kind, "drawing");
            EXPECT_DOUBLE_EQ(c.result.score, w / (1.0 + w));
            EXPECT_TRUE(c.result.params.empty());
            EXPECT_EQ(c.strokeCount, 0);
        }
    }
}

TEST(ClassifyStrokeGroup, StraightStrokeIsALineThroughItsEnds)
{
    ShapeKindWeights weights = AllWeights(-1.0);
    weights[0] = 1.0;
    weights[1] = 1.5;
    const Classified c = Classify({drawn::Side({10, 20}, {110, 20}, 100)}, weights);
    EXPECT_EQ(c.result.kind, "line");
    // At weight 1.5 an error of 1 would give 1.5 / 2.5 = 0.6, so a higher score means an error
    // below 1. It also beats the drawing, which reaches 0.5 at weight 1.
    EXPECT_GT(c.result.score, 0.6);
    EXPECT_EQ(c.result.params, (ShapeParams{10, 20, 110, 20}));
    EXPECT_EQ(c.strokeCount, 1);
}

// With the drawing switched off too, there is no winner. The result must still be well formed: the
// keyword "drawing" with score 0, and the stale parameters cleared.
TEST(ClassifyStrokeGroup, NoRankedKindGivesAnEmptyDrawing)
{
    const Classified c = Classify(kCircle, AllWeights(0.0));
    EXPECT_EQ(c.result.kind, "drawing");
    EXPECT_EQ(c.result.score, 0.0);
    EXPECT_TRUE(c.result.params.empty());
    EXPECT_EQ(c.strokeCount, 0);
}

TEST(ClassifyStrokeGroup, AllKindsOnFindTheCircle)
{
    const Classified c = Classify(kCircle, AllWeights(1.0));
    EXPECT_EQ(c.result.kind, "circle");
    // An assertion that stops the test, because the next line reads the third parameter and would
    // run past the end of a shorter vector.
    ASSERT_EQ(c.result.params.size(), 3u);
    EXPECT_NEAR(c.result.params[2], 100, 1);
    EXPECT_EQ(c.strokeCount, 1);
}

// The keyword match is exact: "Circle" with a capital, a word that is no kind here and the empty
// string all give -1.
TEST(ShapeKindWeightPosition, FollowsTheWeightBlockNotTheModelOrder)
{
    struct Case {
        const char* keyword;
        int position;
    };
    const std::vector<Case> cases = {
        {"drawing", 0},  {"line", 1},     {"arrow", 2},      {"arc", 3},
        {"ellipse", 4},  {"circle", 5},   {"triangle", 6},   {"parallelogram", 7},
        {"rectangle", 8}, {"diamond", 9}, {"table", 10},     {"curlarrow", 11},
        {"Circle", -1},  {"text", -1},    {"", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapeKindWeightPosition(c.keyword), c.position) << c.keyword;
    }
}

// The weight at each position switches its own kind: with the drawing off and
// only that kind on (with the kinds its fit takes over, switched on as well),
// the kind answers even ink it rejects.
TEST(ClassifyStrokeGroup, EachWeightPositionSwitchesItsKind)
{
    struct Case {
        const char* keyword;
        std::vector<int> positionsOn;
    };
    // Most kinds answer alone. The ellipse also needs position 3 switched on, and the circle needs
    // 3 and 4; with those on, the expected answer is still the kind named in the row.
    const std::vector<Case> cases = {
        {"line", {1}},          {"arc", {3}},        {"ellipse", {3, 4}}, {"circle", {3, 4, 5}},
        {"triangle", {6}},      {"parallelogram", {7}}, {"rectangle", {8}}, {"diamond", {9}},
        {"table", {10}},        {"arrow", {2}},      {"curlarrow", {11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        ShapeKindWeights weights = AllWeights(0.0);
        for (const int position : c.positionsOn) {
            weights[static_cast<std::size_t>(position)] = 1.0;
        }
        EXPECT_EQ(Classify(kCircle, weights).result.kind, c.keyword);
    }
}

}  // namespace
