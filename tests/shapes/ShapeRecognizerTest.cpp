/*
 * Tests the public ShapeRecognizer interface, creation of shapes by keyword and the text form of
 * shapes. The recogniser tests follow one path: set weights, feed strokes, call Recognize, then
 * read the candidates, which stay as they are until the next Recognize. The factory tests show
 * that keywords must match exactly, and the reading tests show what is returned and what is left
 * in the stream when the input is unknown, empty or cut short.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/shapes/DrawnPolygons.h"
#include "ink/text/NumberText.h"
#include "shapes/ShapeFactory.h"
#include "shapes/ShapeRecognizer.h"

namespace {

// The twelve kinds, in model order.
const std::vector<std::string> kKeywords = {"drawing", "line", "triangle", "parallelogram", "arrow",     "curlarrow",
                                            "table",   "arc",  "ellipse",  "circle",        "rectangle", "diamond"};

// Wraps each list of points in its own BeginStroke and EndStroke. It does not clear, so strokes
// add to those already fed.
void Feed(ShapeRecognizer& recognizer, const std::vector<std::vector<Point>>& strokes)
{
    for (const std::vector<Point>& stroke : strokes) {
        recognizer.BeginStroke();
        for (const Point& p : stroke) {
            recognizer.AddPoint(p.x, p.y);
        }
        recognizer.EndStroke();
    }
}

const std::vector<std::vector<Point>> kStraightStroke = {drawn::Side({0, 0}, {100, 0}, 100)};

TEST(ShapeRecognizer, HoldsEveryKindInModelOrderAtWeightOne)
{
    ShapeRecognizer recognizer;
    ASSERT_EQ(recognizer.ModelCount(), 12);
    for (int i = 0; i < recognizer.ModelCount(); ++i) {
        EXPECT_EQ(recognizer.Core().Model(i).KindName(), kKeywords[i]);
        EXPECT_EQ(recognizer.Core().Model(i).Weight(), 1.0);
        // Looking a keyword up must lead back to the index it came from.
        EXPECT_EQ(recognizer.FindKind(kKeywords[i]), i);
    }
    EXPECT_EQ(recognizer.FindKind("Circle"), -1);
}

TEST(ShapeRecognizer, LineAndDrawingAloneGiveTwoCandidatesLineFirst)
{
    ShapeRecognizer recognizer;
    // Sets every weight to zero, after which the two kinds under test are switched on again. The
    // order matters, since calling it later would switch them off too.
    recognizer.DisableAllKinds();
    ASSERT_TRUE(recognizer.SetKindWeight("drawing", 1.0));
    ASSERT_TRUE(recognizer.SetKindWeight("line", 1.0));
    Feed(recognizer, kStraightStroke);
    recognizer.Recognize(12);
    ASSERT_EQ(recognizer.CandidateCount(), 2);
    EXPECT_EQ(recognizer.Candidate(0)->KindName(), "line");
    EXPECT_EQ(recognizer.Candidate(1)->KindName(), "drawing");
    // Best is the same object as the first candidate, not a copy.
    EXPECT_EQ(recognizer.Best(), recognizer.Candidate(0));
    EXPECT_EQ(recognizer.BestKindName(), "line");
}

// With nothing ranked, the accessors answer with a null pointer or an empty name, so callers must
// check before they use a result.
TEST(ShapeRecognizer, EveryKindOffLeavesNoCandidate)
{
    ShapeRecognizer recognizer;
    recognizer.DisableAllKinds();
    for (int i = 0; i < recognizer.ModelCount(); ++i) {
        EXPECT_EQ(recognizer.Core().Model(i).Weight(), 0.0);
    }
    Feed(recognizer, kStraightStroke);
    recognizer.Recognize(12);
    EXPECT_EQ(recognizer.CandidateCount(), 0);
    EXPECT_EQ(recognizer.Best(), nullptr);
    EXPECT_EQ(recognizer.Candidate(0), nullptr);
    EXPECT_EQ(recognizer.BestKindName(), "");
}

TEST(ShapeRecognizer, CandidateOutsideTheRankingIsNull)
{
    ShapeRecognizer recognizer;
    Feed(recognizer, kStraightStroke);
    // Room for one leaves index 1 just past the end; a negative index gives null as well.
    recognizer.Recognize(1);
    ASSERT_NE(recognizer.Candidate(0), nullptr);
    EXPECT_EQ(recognizer.Candidate(1), nullptr);
    EXPECT_EQ(recognizer.Candidate(-1), nullptr);
}

// CandidateCount leaves out rejected kinds, yet Candidate still returns them at the indices after
// it. A loop meant for real fits has to stop at CandidateCount.
TEST(ShapeRecognizer, RejectedKindsAreRankedButNotCounted)
{
    ShapeRecognizer recognizer;
    Feed(recognizer, kStraightStroke);
    recognizer.Recognize(12);
    const int ranked = static_cast<int>(recognizer.Core().Ranking().size());
    const int counted = recognizer.CandidateCount();
    EXPECT_GT(ranked, counted);
    // At least the line and the drawing fit a straight stroke.
    EXPECT_GE(counted, 2);
    for (int i = counted; i < ranked; ++i) {
        // A wide gap separates the groups: rejected fits score below 0.00001 and the last counted
        // one at least 0.1.
        EXPECT_LT(recognizer.Candidate(i)->Score(), 1e-5);
    }
    EXPECT_GE(recognizer.Candidate(counted - 1)->Score(), 0.1);
}

TEST(ShapeRecognizer, ClearKeepsTheRankingUntilTheNextRecognize)
{
    ShapeRecognizer recognizer;
    recognizer.DisableAllKinds();
    recognizer.SetKindWeight("drawing", 1.0);
    recognizer.SetKindWeight("line", 1.0);
    Feed(recognizer, kStraightStroke);
    recognizer.Recognize(12);
    recognizer.Clear();
    // The candidates of the last run survive Clear, so results can still be read once the ink is
    // gone.
    EXPECT_EQ(recognizer.CandidateCount(), 2);
    recognizer.Recognize(12);
    // No ink: the line rejects, the drawing alone is a candidate.
    EXPECT_EQ(recognizer.CandidateCount(), 1);
    EXPECT_EQ(recognizer.BestKindName(), "drawing");
}

TEST(ShapeRecognizer, SetKindWeightNeedsTheExactKeyword)
{
    ShapeRecognizer recognizer;
    // Looked up before the failing calls, so that the final check addresses the model by its
    // index.
    const int circle = recognizer.FindKind("circle");
    for (const char* keyword : {"Circle", "circle ", "", "oval"}) {
        EXPECT_FALSE(recognizer.SetKindWeight(keyword, 3.0)) << keyword;
    }
    // A refused keyword must return false and also leave the weights of all models alone.
    for (int i = 0; i < recognizer.ModelCount(); ++i) {
        EXPECT_EQ(recognizer.Core().Model(i).Weight(), 1.0);
    }
    EXPECT_TRUE(recognizer.SetKindWeight("circle", 3.0));
    EXPECT_EQ(recognizer.Core().Model(circle).Weight(), 3.0);
}

TEST(ShapeRecognizer, SetModelWeightOutsideTheModelsChangesNothing)
{
    ShapeRecognizer recognizer;
    // One index below the range and one just past it: both are ignored without an error, and only
    // the valid index 1 takes effect.
    recognizer.SetModelWeight(-1, 5.0);
    recognizer.SetModelWeight(recognizer.ModelCount(), 5.0);
    recognizer.SetModelWeight(1, 2.0);
    for (int i = 0; i < recognizer.ModelCount(); ++i) {
        EXPECT_EQ(recognizer.Core().Model(i).Weight(), i == 1 ? 2.0 : 1.0);
    }
}

TEST(CreateShapeByName, MakesEachKindWithItsDefaults)
{
    for (const std::string& keyword : kKeywords) {
        SCOPED_TRACE(keyword);
        const std::unique_ptr<Shape> shape = CreateShapeByName(keyword);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->KindName(), keyword);
        EXPECT_EQ(shape->Score(), 0.0);
        // The cast to a reference throws if the shape is not a RecognizedShape, which fails the
        // test.
        EXPECT_EQ(dynamic_cast<const RecognizedShape&>(*shape).Weight(), 1.0);
    }
}

TEST(CreateShapeByName, OnlyTheExactKeyword)
{
    // Other case, spaces at either end, a shortened word and words outside the twelve kinds all
    // give null.
    for (const char* keyword : {"Circle", "circle ", " circle", "", "CIRCLE", "circ", "oval", "text_line"}) {
        EXPECT_EQ(CreateShapeByName(keyword), nullptr) << '"' << keyword << '"';
    }
}

// Stream numbers are read under the stream's locale, so the stream is set up before ReadShape
// takes the first word.
std::unique_ptr<Shape> ReadFrom(std::istringstream& in)
{
    ImbueClassic(in);
    return ReadShape(in);
}

TEST(ReadShape, UnknownKeywordConsumesOnlyThatWord)
{
    std::istringstream in("oval 0.5 1 2 3");
    EXPECT_EQ(ReadFrom(in), nullptr);
    // An unknown word is not a stream error. The caller can go on reading at the value after it,
    // here 0.5.
    EXPECT_FALSE(in.fail());
    std::string next;
    in >> next;
    EXPECT_EQ(next, "0.5");
}

TEST(ReadShape, NoWordGivesNull)
{
    std::istringstream in("   \n");
    EXPECT_EQ(ReadFrom(in), nullptr);
}

// The last of the circle's values is missing. A non-null result is therefore no proof of a
// complete read, and the caller must check the stream as well.
TEST(ReadShape, MissingValueStillGivesTheShapeWithTheStreamFailed)
{
    std::istringstream in("circle 0.9 10 20");
    const std::unique_ptr<Shape> shape = ReadFrom(in);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->KindName(), "circle");
    EXPECT_TRUE(in.fail());
}

TEST(ReadShape, EveryKindsTextFormRoundTrips)
{
    // Each text stands at the index of its keyword in kKeywords, and its numbers must be spelled
    // as Write spells them, because the comparison is by characters.
    const std::vector<std::string> texts = {
        "drawing 0.5",
        "line 0.72 10 20 110 20",
        "triangle 0.8 0 0 100 0 50 80.5",
        "parallelogram 0.6 0 0 100 10 120 60 20 50",
        "arrow 0.8 10 20 110 20 110 20 100 15 100 25 1",
        "curlarrow 0.7 100 200 50 30 0 0 3.14159 50 200 45 195 55 195 0",
        "table 0.9 3 0 100 200 2 0 50",
        "arc 0.55 100 200 50 30 0.5 0 3.14159",
        "ellipse 0.7 100 200 50 30 0.25",
        "circle 0.95 300 200 99.5",
        "rectangle 0.85 0 0 100 0 100 50 0 50",
        "diamond 0.65 50 0 100 50 50 100 0 50",
    };
    // Stops here if the lists differ in length, since the loop uses one index for both.
    ASSERT_EQ(texts.size(), kKeywords.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        // The extra word shows that reading ends with the shape's own values and leaves the next
        // item in the stream.
        std::istringstream in(texts[i] + "\nnext");
        const std::unique_ptr<Shape> shape = ReadFrom(in);
        ASSERT_NE(shape, nullptr);
        EXPECT_FALSE(in.fail());
        EXPECT_EQ(shape->KindName(), kKeywords[i]);
        std::ostringstream out;
        ImbueClassic(out);
        shape->Write(out);
        EXPECT_EQ(out.str(), texts[i]);
        std::string next;
        in >> next;
        EXPECT_EQ(next, "next");
    }
}

}  // namespace
