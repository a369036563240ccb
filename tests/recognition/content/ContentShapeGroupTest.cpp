/*
 * Checks a shape group: strokes of ink with candidate shapes, one of them chosen by index.
 * Candidates come from the recogniser, from text or from direct calls, and the chosen one decides
 * whether the group is drawn as its ink or as a shape in the ink's pen. Groups are compared
 * through their written form, and drawings through the calls that a recording canvas collects.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/recognition/ContentFixtures.h"
#include "ink/SegmentedInk.h"
#include "ink/text/NumberText.h"
#include "recognition/content/ContentShapeGroup.h"
#include "shapes/kinds/DrawingShape.h"
#include "shapes/ShapeFactory.h"
#include "shapes/ShapeRecognizer.h"
#include "support/RecordingCanvas.h"

namespace {

using Calls = std::vector<std::string>;
using content_fixtures::ShapeFromText;
using content_fixtures::StrokeOf;
using content_fixtures::Written;

// A group of one stroke with the candidates given by their text forms.
ContentShapeGroup GroupOf(const std::vector<std::string>& candidates)
{
    ContentShapeGroup group;
    // The pen is uneven, 2 by 4, so that its width and height can be told apart where the ink box
    // grows by half of each.
    group.AddStroke(StrokeOf({{0, 0}, {80, 0}, {80, 40}, {0, 40}}, PenStyle(0xff112233, 2.0f, 4.0f, 0)));
    for (const std::string& text : candidates) {
        group.AddCandidate(*ShapeFromText(text));
    }
    return group;
}

std::vector<std::string> KindsOf(const ContentShapeGroup& group)
{
    std::vector<std::string> kinds;
    for (const auto& candidate : group.Candidates()) {
        kinds.push_back(candidate->KindName());
    }
    return kinds;
}

// A text form is a keyword, a score and the parameters, of which a drawing has none. The spelling
// must be exactly what the shapes write, because the round trip compares whole texts.
const std::string kLine = "line 0.9 0 0 80 40";
const std::string kEllipse = "ellipse 0.8734 40 20 40 20 0";
const std::string kDrawing = "drawing 0.5";

TEST(ContentShapeGroupTextForm, RoundTripsStrokesCandidatesAndChoice)
{
    ContentShapeGroup group = GroupOf({kDrawing, kLine, kEllipse});
    int choice = 2;
    // This swaps: 2 becomes the chosen index and the variable receives the old 0.
    group.ExchangeChoice(choice);
    EXPECT_EQ(choice, 0);
    const std::string text = Written(group);
    // After the strokes come the count, one candidate to a line and the chosen index, with no line
    // break at the end.
    EXPECT_EQ(text.substr(text.find("3\n")), "3\n" + kDrawing + "\n" + kLine + "\n" + kEllipse + "\n2");

    std::istringstream in(text);
    ImbueClassic(in);
    ContentShapeGroup read;
    read.Read(in);
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(read.Strokes(), group.Strokes());
    EXPECT_EQ(KindsOf(read), (std::vector<std::string>{"drawing", "line", "ellipse"}));
    EXPECT_EQ(read.Chosen(), 2);
    EXPECT_EQ(Written(read), text);
}

TEST(ContentShapeGroupTextForm, DamagedGroupsFailAndLeaveTheGroupAsItWas)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const std::string strokes = "0\n";
    // The chosen index must be at least 0 and below the count, so a count of 0 has no valid index
    // and fails too. In the "oval" case the first candidate is well formed, yet it must not reach
    // the group once the second fails.
    const Case cases[] = {
        {"chosen equal to the count", strokes + "1\n" + kLine + "\n1"},
        {"chosen negative", strokes + "1\n" + kLine + "\n-1"},
        {"count 0", strokes + "0\n0"},
        {"negative count", strokes + "-2\n0"},
        {"unknown keyword", strokes + "2\n" + kLine + "\noval 0.5 1 2 3\n0"},
        {"malformed candidate", strokes + "1\nline 0.9 0 0 80\n0"},
        {"count beyond the candidates", strokes + "1000000\n" + kLine + "\n0"},
        {"missing chosen", strokes + "1\n" + kLine + "\n"},
        {"damaged strokes", "2\n"},
    };
    for (const Case& c : cases) {
        ContentShapeGroup group = GroupOf({kEllipse});
        const std::string before = Written(group);
        std::istringstream in(c.text);
        ImbueClassic(in);
        group.Read(in);
        EXPECT_TRUE(in.fail()) << c.name;
        EXPECT_EQ(Written(group), before) << c.name;
    }
}

TEST(ContentShapeGroupChoice, PreferNonDrawingTakesTheFirstShapeOrAnInsetRectangle)
{
    struct Case {
        const char* name;
        std::vector<std::string> candidates;
        int chosen;
        std::vector<std::string> kinds;
        int expectedChosen;
    };
    // A shape that is already chosen stays chosen. From a drawing the choice moves to the first
    // candidate of another kind; if there is none, a rectangle is added at the end, so the earlier
    // indexes keep their meaning.
    const Case cases[] = {
        {"first shape after the drawing", {kDrawing, kLine, kEllipse}, 0, {"drawing", "line", "ellipse"}, 1},
        {"a shape already chosen", {kDrawing, kLine, kEllipse}, 2, {"drawing", "line", "ellipse"}, 2},
        {"only drawings", {kDrawing}, 0, {"drawing", "rectangle"}, 1},
        {"only drawings, second chosen", {kDrawing, kDrawing}, 1, {"drawing", "drawing", "rectangle"}, 2},
    };
    for (const Case& c : cases) {
        ContentShapeGroup group = GroupOf(c.candidates);
        int choice = c.chosen;
        group.ExchangeChoice(choice);
        group.PreferNonDrawing();
        EXPECT_EQ(KindsOf(group), c.kinds) << c.name;
        EXPECT_EQ(group.Chosen(), c.expectedChosen) << c.name;
    }
}

TEST(ContentShapeGroupChoice, TheInsetRectangleSitsAnEighthInsideTheInkBox)
{
    ContentShapeGroup group = GroupOf({kDrawing});
    group.PreferNonDrawing();
    const Shape* rectangle = group.ChosenShape();
    ASSERT_NE(rectangle, nullptr);
    // This rectangle is made from the ink box and not recognised, and it carries a score of 0.
    EXPECT_EQ(rectangle->Score(), 0.0);
    // Ink box: the points (0, 0) to (80, 40) grown by half the 2 x 4 pen: -1 to 81, -2 to 42.
    const Box2d box = rectangle->BoundingBox();
    // An eighth of the box is 10.25 across and 5.5 down, so the rectangle runs from 9.25 to 70.75
    // and from 3.5 to 36.5.
    EXPECT_NEAR(box.left, -1.0 + 82.0 / 8.0, 1e-9);
    EXPECT_NEAR(box.right, 81.0 - 82.0 / 8.0, 1e-9);
    EXPECT_NEAR(box.top, -2.0 + 44.0 / 8.0, 1e-9);
    EXPECT_NEAR(box.bottom, 42.0 - 44.0 / 8.0, 1e-9);
}

TEST(ContentShapeGroupLabels, ScoreWithTwoSignificantDigitsTabKind)
{
    const ContentShapeGroup group = GroupOf({kEllipse, kLine, "drawing 0.5", "circle 0.000012345 1 2 3"});
    std::vector<std::string> labels{"kept"};
    group.CandidateLabels(labels);
    // Labels are added after what the list held, in candidate order and not by score. 0.8734
    // becomes 0.87, 0.9 gets no closing zero, and a very small score turns to exponent form.
    EXPECT_EQ(labels, (std::vector<std::string>{"kept", "0.87\tellipse", "0.9\tline", "0.5\tdrawing",
                                                 "1.2e-05\tcircle"}));
}

TEST(ContentShapeGroupRecognition, RanksTheInkAndKeepsCandidatesAtOrAboveATenth)
{
    ShapeRecognizer recognizer;
    ContentShapeGroup group;
    group.AddStroke(StrokeOf({{0, 0}, {50, 0}, {100, 0}}));
    group.Recognize(recognizer);
    ASSERT_FALSE(group.Candidates().empty());
    EXPECT_EQ(group.Chosen(), 0);
    EXPECT_EQ(group.ChosenShape()->KindName(), "line");
    for (const auto& candidate : group.Candidates()) {
        EXPECT_GE(candidate->Score(), 0.1);
    }
    // The counts agree, so nothing the recogniser counts is lost on the way into the group.
    EXPECT_EQ(static_cast<int>(group.Candidates().size()), recognizer.CandidateCount());

    // The recogniser was cleared: a second group is ranked on its own ink.
    ContentShapeGroup drawing;
    drawing.AddStroke(StrokeOf({{0, 0}, {0, 100}}));
    drawing.Recognize(recognizer);
    ASSERT_NE(drawing.ChosenShape(), nullptr);
    EXPECT_EQ(drawing.ChosenShape()->KindName(), "line");
    // The second stroke is vertical and has no width. Ink left over from the first group, 100
    // wide, would show here.
    EXPECT_NEAR(drawing.ChosenShape()->BoundingBox().right - drawing.ChosenShape()->BoundingBox().left, 0.0, 1e-6);
}

TEST(ContentShapeGroupRecognition, EveryKindOffLeavesNoCandidate)
{
    ShapeRecognizer recognizer;
    recognizer.DisableAllKinds();
    // The group starts with a candidate, so the empty list below shows that Recognize drops the
    // old ones even when it finds no new ones.
    ContentShapeGroup group = GroupOf({kLine});
    group.Recognize(recognizer);
    EXPECT_TRUE(group.Candidates().empty());
    EXPECT_EQ(group.ChosenShape(), nullptr);
    RecordingCanvas canvas;
    group.DrawOverInk(canvas);  // the ink is shown
    EXPECT_EQ(canvas.calls.empty(), false);
}

TEST(ContentShapeGroupMaking, FromStrokesHoldsAllInkAsADrawing)
{
    SegmentedInk ink(2100, 2970);
    ink.AddStroke(StrokeOf({{1, 2}, {3, 4}}), 0);
    // This stroke is added with -1 where the first has 0, and it still becomes part of the group.
    ink.AddStroke(StrokeOf({{5, 6}}), -1);
    const ContentShapeGroup group = ContentShapeGroup::FromStrokes(ink);
    EXPECT_EQ(group.Strokes(), ink.Strokes());
    EXPECT_EQ(KindsOf(group), (std::vector<std::string>{"drawing"}));
    EXPECT_EQ(group.Chosen(), 0);
}

TEST(ContentShapeGroupMaking, CopiesCloneEveryCandidate)
{
    const ContentShapeGroup group = GroupOf({kLine, kEllipse});
    ContentShapeGroup copy = group;
    ASSERT_EQ(copy.Candidates().size(), 2u);
    EXPECT_NE(copy.Candidates()[0].get(), group.Candidates()[0].get());
    EXPECT_EQ(Written(copy), Written(group));
    ContentShapeGroup assigned;
    assigned = copy;
    EXPECT_EQ(Written(assigned), Written(group));
    // Emptying the copy after the assignment shows that the assigned group has candidates of its
    // own.
    copy.DeleteCandidates();
    EXPECT_TRUE(copy.Candidates().empty());
    EXPECT_EQ(assigned.Candidates().size(), 2u);
}

TEST(ContentShapeGroupDrawing, TheInkForADrawingElseTheShapeInTheInksPen)
{
    ContentShapeGroup group = GroupOf({kDrawing, kLine});
    RecordingCanvas ink;
    group.DrawOverInk(ink);
    RecordingCanvas expectedInk;
    group.Strokes().Draw(expectedInk);
    EXPECT_EQ(ink.calls, expectedInk.calls);

    int choice = 1;
    group.ExchangeChoice(choice);
    RecordingCanvas shape;
    group.DrawOverInk(shape);
    RecordingCanvas expectedShape;
    // The pen comes from the first stroke and is applied before the shape is drawn; the recorded
    // calls are compared in order, so the reverse would fail.
    group.Strokes().strokes[0].pen.ApplyToCanvas(expectedShape);
    group.ChosenShape()->Draw(expectedShape);
    EXPECT_EQ(shape.calls, expectedShape.calls);

    // A styled shape brings the pen with it, so drawing it alone gives the same calls as drawing
    // through the group.
    RecordingCanvas styled;
    group.MakeStyledShape().Draw(styled);
    EXPECT_EQ(styled.calls, expectedShape.calls);
    EXPECT_EQ(group.PenColour(), 0xff112233u);
    // The size is the mean of the pen's 2 and 4.
    EXPECT_EQ(group.PenSize(), 3.0);
}

TEST(ContentShapeGroupDrawing, AGroupWithoutInkHasTheDefaultPenAndDrawsNothing)
{
    ContentShapeGroup group;
    group.AddCandidate(*ShapeFromText(kLine));
    RecordingCanvas canvas;
    group.DrawOverInk(canvas);
    // The line is chosen, but there is no stroke to take a pen from, so nothing is drawn.
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_EQ(group.PenColour(), PenStyle::kDefaultColour);
    // The size is also 3.0 for the pen in GroupOf, so it is the colour above that identifies the
    // default pen.
    EXPECT_EQ(group.PenSize(), 3.0);
}

}  // namespace
