/*
 * Pins down the text form, parameter handling, cloning and scoring that drawing shapes and other
 * recognised shapes share. A shape gets its score from UpdateScore, run here against a core
 * without candidates; Write then puts out the keyword, the score and the parameters, and Read
 * takes up the score and parameters without the keyword. SegmentStub stands in for a kind with
 * parameters, StubShape for one whose fit error is chosen by the test. The expected scores follow
 * weight / (weight + error), with an error of 1 for the drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "tests/shapes/ShapeValues.h"
#include "tests/shapes/StubShapes.h"
#include "ink/text/NumberText.h"
#include "shapes/kinds/DrawingShape.h"
#include "shapes/ShapeRecognizerCore.h"
#include "support/CommaDecimalLocale.h"
#include "support/RecordingCanvas.h"
#include "testing/ink/RecordingWriter.h"

namespace {

using shape_values::Written;

// Builds input for Read, which the tests call with the keyword already cut off. The stream is
// imbued before any number is read, so the decimal point does not depend on the global locale.
std::istringstream ClassicStream(const std::string& text)
{
    std::istringstream in(text);
    ImbueClassic(in);
    return in;
}

// Scores a shape the way the recogniser does, against no strokes.
void Score(RecognizedShape& shape)
{
    // The tiny threshold 1e-10 allows errors up to about 1e10 at weight 1, so it cuts off none of
    // the fits scored through this helper.
    const ShapeRecognizerCore core(std::vector<std::unique_ptr<RecognizedShape>>{});
    shape.UpdateScore(core, 1e-10);
}

TEST(DrawingShapeText, WritesKeywordAndScore)
{
    // A shape that has not been scored yet writes 0; the 0.5 below appears only after Score has
    // run.
    EXPECT_EQ(Written(DrawingShape{}), "drawing 0");
    DrawingShape drawing;
    Score(drawing);
    EXPECT_EQ(Written(drawing), "drawing 0.5");
}

TEST(DrawingShapeText, ReadsScoreAndStopsAfterIt)
{
    std::istringstream in = ClassicStream("0.5 next");
    DrawingShape drawing;
    drawing.Read(in);
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(drawing.Score(), 0.5);
    std::string word;
    in >> word;
    EXPECT_EQ(word, "next");
}

TEST(DrawingShapeText, RoundTripsUnderACommaDecimalLocale)
{
    // Has to come before Written, because an ostringstream takes the global locale when it is
    // constructed.
    ScopedCommaDecimalLocale german;
    DrawingShape drawing;
    // With the drawing's error of 1, weight 4 gives 4 / (4 + 1) = 0.8, a value whose text needs a
    // decimal separator.
    drawing.SetWeight(4.0);  // score 0.8
    Score(drawing);
    const std::string text = Written(drawing);
    EXPECT_EQ(text, "drawing 0.8");
    // The keyword "drawing" and its space take eight characters, so substr(8) starts at the score.
    std::istringstream in = ClassicStream(text.substr(8));
    DrawingShape read;
    read.Read(in);
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(read.Score(), 0.8);
}

TEST(DrawingShapeText, MalformedScoreFailsAndChangesNothing)
{
    // No text here starts with a number in the classic format: nothing at all, a letter, a lone
    // sign, and a comma where a digit or point would be needed.
    const char* texts[] = {"", "x", "-", " ,5"};
    for (const char* text : texts) {
        std::istringstream in = ClassicStream(text);
        DrawingShape drawing;
        // Scoring first gives the shape 0.5, so a failed Read that reset the score to 0 would be
        // noticed.
        Score(drawing);
        drawing.Read(in);
        EXPECT_TRUE(in.fail()) << text;
        EXPECT_EQ(drawing.Score(), 0.5) << text;
    }
}

TEST(ShapeParamsText, FourValuesRoundTripToSixDigits)
{
    SegmentStub segment;
    segment.SetParams({10, 20.123456789, 110, -1e-7});
    // At the default weight the score is 1 / (1 + 0.388889), which is 0.72 when written to six
    // significant digits.
    segment.fitError = 0.388889;  // score 0.72
    Score(segment);
    const std::string text = Written(segment);
    // 20.123456789 is shortened to 20.1235, so the round trip returns the written value and not
    // the original one. The comparison below therefore expects 20.1235.
    EXPECT_EQ(text, "segment 0.72 10 20.1235 110 -1e-07");

    std::istringstream in = ClassicStream(text.substr(8));
    SegmentStub read;
    read.Read(in);
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(read.Score(), 0.72);
    ShapeParams params;
    read.GetParams(params);
    EXPECT_EQ(params, (ShapeParams{10, 20.1235, 110, -1e-7}));
}

TEST(ShapeParamsText, LongExponentsAreAccepted)
{
    // The first number is the score; the other four are the parameters. Leading zeros in an
    // exponent, a capital E and a line break between values must all be accepted.
    std::istringstream in = ClassicStream("1 1e0005 0 2E-002\n3");
    SegmentStub read;
    read.Read(in);
    ASSERT_FALSE(in.fail());
    ShapeParams params;
    read.GetParams(params);
    EXPECT_EQ(params, (ShapeParams{1e5, 0, 0.02, 3}));
}

TEST(ShapeParamsText, MissingValueFailsAndKeepsTheShape)
{
    // After the score 0.9 only three of the four parameters follow. The score is readable by
    // itself, yet it must not be kept when the parameters fail, so both stay at the stub's initial
    // values.
    std::istringstream in = ClassicStream("0.9 10 20 30");
    SegmentStub read;
    read.Read(in);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(read.Score(), 0.0);
    ShapeParams params;
    read.GetParams(params);
    EXPECT_EQ(params, (ShapeParams{0, 0, 1, 0}));
}

TEST(ShapeParamsRules, GetParamsAppends)
{
    SegmentStub segment;
    // The vector starts with two foreign values, which must stay in front. The segment adds four,
    // making six, and the drawing adds none, so the size stays at six.
    ShapeParams params = {7, 8};
    segment.GetParams(params);
    EXPECT_EQ(params, (ShapeParams{7, 8, 0, 0, 1, 0}));
    DrawingShape().GetParams(params);
    EXPECT_EQ(params.size(), 6u);
}

// A refused vector must leave the segment at its initial 0, 0, 1, 0. Refusal has two grounds here:
// too few values, and values that make both ends equal, as 5, 5, 5, 5 does.
TEST(ShapeParamsRules, SetParamsIfValidAppliesOnlyProperShapes)
{
    struct Case {
        const char* name;
        ShapeParams params;
        ShapeParams expected;
    };
    const Case cases[] = {
        {"degenerate segment is refused", {5, 5, 5, 5}, {0, 0, 1, 0}},
        {"proper segment is applied", {5, 5, 6, 5}, {5, 5, 6, 5}},
        {"extra values are ignored", {5, 5, 6, 5, 99}, {5, 5, 6, 5}},
        {"short vector is refused", {5, 5, 6}, {0, 0, 1, 0}},
        {"empty vector is refused", {}, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SegmentStub segment;
        segment.SetParamsIfValid(c.params);
        ShapeParams params;
        segment.GetParams(params);
        EXPECT_EQ(params, c.expected) << c.name;
    }
}

TEST(ShapeClone, KeepsWeightScoreAndParameters)
{
    SegmentStub segment;
    segment.SetParams({1, 2, 3, 4});
    segment.SetWeight(2.5);
    // With weight 2.5 the score becomes 2.5 / 3.5, about 0.714, which differs from both the
    // initial 0 and the default-weight 0.5. A clone that lost its score would show up in the text.
    segment.fitError = 1.0;
    Score(segment);
    const std::unique_ptr<Shape> copy = segment.Clone();
    EXPECT_EQ(Written(*copy), Written(segment));
    // The text form holds no weight, so equal text does not prove that the weight was copied; it
    // is checked separately through the recognised type.
    EXPECT_EQ(static_cast<const RecognizedShape&>(*copy).Weight(), 2.5);

    DrawingShape drawing;
    drawing.SetWeight(3.0);
    Score(drawing);
    const std::unique_ptr<Shape> drawingCopy = drawing.Clone();
    EXPECT_EQ(drawingCopy->KindName(), "drawing");
    EXPECT_EQ(drawingCopy->Score(), 0.75);
    EXPECT_EQ(static_cast<const RecognizedShape&>(*drawingCopy).Weight(), 3.0);
}

TEST(DrawingShapeGeometry, HasNoneAndDrawsNothing)
{
    DrawingShape drawing;
    drawing.Translate({5, 5});
    // A drawing has no parameters, so these three values must have no effect, just as the
    // translation above must not move its centre from the origin.
    drawing.SetParams({1, 2, 3});
    EXPECT_EQ(drawing.StrokeCount(), 0);
    EXPECT_EQ(drawing.Center(), (Point2d{0, 0}));
    EXPECT_EQ(drawing.SquaredDistance({100, -3}), 0.0);
    EXPECT_TRUE(drawing.BoundingBox().IsEmpty());
    EXPECT_FALSE(drawing.Contains({0, 0}));
    EXPECT_EQ(drawing.Area(), 0.0);
    EXPECT_TRUE(drawing.IsValid());

    RecordingCanvas canvas;
    drawing.Draw(canvas);
    EXPECT_TRUE(canvas.calls.empty());
    RecordingWriter writer;
    drawing.Export(writer);
    EXPECT_TRUE(writer.calls.empty());
}

// The fit receives the largest error that still reaches the threshold: weight * (1 / threshold -
// 1). For weight 2 and threshold 0.5 that is 2 * (2 - 1) = 2. A NaN or negative infinite error
// counts as 1e6, giving 1 / (1e6 + 1), while positive infinity gives exactly 0. A weight of 0 or
// less skips the fit altogether.
TEST(UpdateScoreRules, WeightErrorAndThreshold)
{
    struct Case {
        const char* name;
        double weight;
        double error;
        double threshold;
        double expectedScore;
        bool fitRuns;
        double expectedMaxError;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"weight 0 switches off", 0.0, 1.0, 1e-10, 0.0, false, 0},
        {"negative weight switches off", -1.0, 1.0, 1e-10, 0.0, false, 0},
        {"error 1 at weight 1", 1.0, 1.0, 1e-10, 0.5, true, 1e10 - 1},
        {"perfect fit", 2.0, 0.0, 0.5, 1.0, true, 2.0},
        {"NaN error is rejected", 1.0, nan, 0.5, 1.0 / (1e6 + 1.0), true, 1.0},
        {"infinite error scores 0", 1.0, inf, 0.5, 0.0, true, 1.0},
        {"negative infinite error is rejected", 1.0, -inf, 0.5, 1.0 / (1e6 + 1.0), true, 1.0},
    };
    ShapeRecognizerCore core(std::vector<std::unique_ptr<RecognizedShape>>{});
    for (const Case& c : cases) {
        StubShape stub("stub", c.error);
        stub.SetWeight(c.weight);
        stub.UpdateScore(core, c.threshold);
        EXPECT_DOUBLE_EQ(stub.Score(), c.expectedScore) << c.name;
        EXPECT_EQ(stub.fitCalls, c.fitRuns ? 1 : 0) << c.name;
        // A kind that is switched off records no maximum error, so maxErrors is empty and must not
        // be indexed.
        if (c.fitRuns) {
            EXPECT_DOUBLE_EQ(stub.maxErrors[0], c.expectedMaxError) << c.name;
        }
    }
}

// The drawing's score depends on its weight alone: 1 / (1 + 1) = 0.5, then 3 / (3 + 1) = 0.75.
// Scoring the same object again must replace the earlier value.
TEST(UpdateScoreRules, DrawingIsTheBaseline)
{
    ShapeRecognizerCore core(std::vector<std::unique_ptr<RecognizedShape>>{});
    DrawingShape drawing;
    drawing.UpdateScore(core, 1e-10);
    EXPECT_EQ(drawing.Score(), 0.5);
    drawing.SetWeight(3.0);
    drawing.UpdateScore(core, 1e-10);
    EXPECT_EQ(drawing.Score(), 0.75);
}

}  // namespace
