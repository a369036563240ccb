/*
 * Turns the strokes of a page into text lines and shape groups on a content layer. RecognizePage
 * deals the strokes out to the areas and the remainder, and ConvertAreaInk leaves each such ink
 * alone, stores it as one drawing or passes it to RecognizeAreaGroup, which picks the steps for
 * its mode. Text recognition and the classifier add size estimates to a sum and count shared by
 * the whole page. A false return means stop, not failure, and passes straight up through the
 * callers, so the font size is then not set.
 */
#include "recognition/page/PageRecognition.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ink/InkStroke.h"
#include "ink/PageAreaList.h"
#include "ink/ProgressCallbacks.h"
#include "ink/SegmentedInk.h"
#include "ink/StrokeList.h"
#include "layout/classifier/InkClassifier.h"
#include "layout/textlines/StrokeLineSegmenter.h"
#include "recognition/AutoReplacementTable.h"
#include "recognition/EngineRecognizer.h"
#include "recognition/Languages.h"
#include "recognition/content/ContentLayer.h"
#include "recognition/content/ContentShapeGroup.h"
#include "recognition/content/ContentTextLine.h"
#include "recognition/page/PenClassLayout.h"
#include "shapes/ShapeRecognizer.h"

namespace {

// Every area is converted on a page of this size, whatever the page's own.
constexpr std::int32_t kAreaInkWidth = 2100;
constexpr std::int32_t kAreaInkHeight = 2970;

constexpr int kLineSegmenterMaxStrokes = 200;
constexpr double kLineSegmenterMaxHeight = 10.0;
constexpr double kLineSegmenterCostPerLine = 3.0;
// From a writing size to a font size: the segmenter measures the body of the
// letters, the classifier a smaller unit.
constexpr double kSegmenterFontFactor = 1.2;
constexpr double kClassifierFontFactor = 6.0;

// RecognizeShapes both writes and compares this label, so text groups copied into its new ink are
// found again after the layout analysis.
const std::string kTextLabel = "text";

// Mode 4 and unknown modes pass this test too; ConvertAreaInk and the default case of
// RecognizeAreaGroup deal with them.
bool IsConverted(int mode)
{
    return mode != AreaSettings::kIgnoreMode && mode != AreaSettings::kFormattedTextMode;
}

// The callers run one engine over many lines, so its input is reset after each. The line is added
// whatever the recognition gave.
void RecognizeLine(ContentTextLine& line, EngineRecognizer& engine, const AutoReplacementTable& replacements,
                   ContentLayer& out)
{
    line.Recognize(engine, replacements);
    engine.ResetInput();
    out.AddTextLine(line);
}

// Takes the whole ink as text and cuts it, in stroke order, into consecutive lines, so each stroke
// lands in exactly one line.
bool RecognizeText(const SegmentedInk& ink, ContentLayer& out, StepCallback& step, const AreaSettings& settings,
                   double& sizeSum, int& sizeCount, const AutoReplacementTable& replacements)
{
    const std::vector<InkStroke>& strokes = ink.Strokes().strokes;
    StrokeLineSegmenter segmenter(kLineSegmenterMaxStrokes, kLineSegmenterMaxHeight, kLineSegmenterCostPerLine);
    for (const InkStroke& stroke : strokes) {
        segmenter.BeginStroke();
        FeedToLineSegmenter(stroke.path, segmenter);
        segmenter.EndStroke();
    }
    // Scaled before adding so that both kinds of estimate can share one mean: a segmenter size of
    // 10 and a classifier size of 2 both add 12.
    sizeSum += segmenter.Segment() * kSegmenterFontFactor;
    ++sizeCount;
    if (!step.KeepGoing()) {
        return false;
    }
    EngineRecognizer engine(settings.language, settings.style, false, false);
    const int breaks = segmenter.BreakCount();
    const auto count = static_cast<int>(strokes.size());
    int begin = 0;
    // The last line has no break of its own and runs to the final stroke. Ten strokes with line
    // ends 4 and 7 give strokes 0-3, 4-6 and 7-9; no breaks give one line.
    for (int k = 0; k <= breaks; ++k) {
        int end = k < breaks ? segmenter.LineEnd(k) : count;
        // Keeps begin <= end <= count, so the iterators below stay in range. With ends 6 and then
        // 4, the second range is empty and the third starts at 6.
        end = end < begin ? begin : (end > count ? count : end);
        ContentTextLine line;
        line.strokes.strokes.assign(strokes.begin() + begin, strokes.begin() + end);
        RecognizeLine(line, engine, replacements, out);
        if (!step.KeepGoing()) {
            return false;
        }
        begin = end;
    }
    return true;
}

// Runs the classifier, which leaves one "text" group per accepted line.
bool ClassifyText(SegmentedInk& ink, StepCallback& step, double& sizeSum, int& sizeCount)
{
    InkClassifier classifier(ink);
    classifier.Run();
    sizeSum += classifier.WritingSize() * kClassifierFontFactor;
    ++sizeCount;
    // The estimate is already counted when a stop comes here, which does not matter: RecognizePage
    // returns before using the sum.
    return step.KeepGoing();
}

// Copies the group's strokes in ink order; a group without strokes gives an empty list. Each call
// walks the whole ink.
StrokeList StrokesOfGroup(const SegmentedInk& ink, int group)
{
    StrokeList list;
    const std::vector<InkStroke>& strokes = ink.Strokes().strokes;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (ink.GroupOfStroke(static_cast<int>(i)) == group) {
            list.strokes.push_back(strokes[i]);
        }
    }
    return list;
}

// Text lines enter the layer first, then the other strokes as free drawings, with no shape
// recognition. Labels are not checked, because the classifier leaves only text groups.
bool RecognizeTextAndDrawings(SegmentedInk& ink, ContentLayer& out, StepCallback& step,
                              const AreaSettings& settings, double& sizeSum, int& sizeCount,
                              const AutoReplacementTable& replacements)
{
    if (!ClassifyText(ink, step, sizeSum, sizeCount)) {
        return false;
    }
    if (ink.LabelCount() > 0) {
        EngineRecognizer engine(settings.language, settings.style, false, false);
        for (std::size_t group = 0; group < ink.LabelCount(); ++group) {
            ContentTextLine line;
            line.strokes = StrokesOfGroup(ink, static_cast<int>(group));
            RecognizeLine(line, engine, replacements, out);
            if (!step.KeepGoing()) {
                return false;
            }
        }
    }
    // Runs of drawing strokes of one pen, cut by every text stroke.
    const std::vector<InkStroke>& strokes = ink.Strokes().strokes;
    ContentShapeGroup drawing;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (ink.IsTextStroke(static_cast<int>(i))) {
            continue;
        }
        drawing.AddStroke(strokes[i]);
        const bool last = i + 1 == strokes.size();
        // The test for the last stroke comes first, so i + 1 is not read past the end. For pens A,
        // A, B, then a text stroke, then B, runs end at strokes 1, 2 and 4.
        if (last || ink.IsTextStroke(static_cast<int>(i + 1)) || strokes[i + 1].pen.Differs(strokes[i].pen)) {
            drawing.AddDrawingCandidate();
            out.AddShapeGroup(drawing);
        }
    }
    return true;
}

// Works in three passes: regroup the non-text strokes by layout analysis, recognize the shape
// groups, then read the text groups. Modes 3 and 6 come here without the classifier having run.
bool RecognizeShapes(SegmentedInk& ink, SegmentedInk& progressInk, ContentLayer& out, StepCallback& step,
                     const AreaSettings& settings, const AutoReplacementTable& replacements)
{
    // Must be gathered before the swap below, after which the ink no longer holds the non-text
    // strokes.
    StrokeList nonText;
    const std::vector<InkStroke>& strokes = ink.Strokes().strokes;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (!ink.IsTextStroke(static_cast<int>(i))) {
            nonText.strokes.push_back(strokes[i]);
        }
    }
    if (!step.KeepGoing()) {
        return false;
    }
    // Keep only the classifier's text lines; the analysis groups follow them.
    SegmentedInk textOnly(kAreaInkWidth, kAreaInkHeight);
    for (std::size_t group = 0; group < ink.LabelCount(); ++group) {
        if (ink.GroupLabel(static_cast<int>(group)) == kTextLabel) {
            textOnly.AddGroup(kTextLabel, StrokesOfGroup(ink, static_cast<int>(group)));
        }
    }
    ink.Swap(textOnly);
    // SplitByPen appends its groups, so after two text groups the first analysis group has index
    // 2. The poll comes first, so a stop skips the analysis.
    if (!step.KeepGoing() || !SplitByPen(nonText, ink, progressInk, step, out)) {
        return false;
    }

    // Modes 6 and 7 otherwise take the same path as 3 and 2.
    const bool preferShapes = settings.mode == 6 || settings.mode == 7;
    ShapeRecognizer recognizer;
    // Text groups are only noted in the loop and read after it, so an engine is built only when
    // there is text.
    std::vector<int> textGroups;
    for (std::size_t group = 0; group < ink.LabelCount(); ++group) {
        const int index = static_cast<int>(group);
        if (ink.GroupLabel(index) == kTextLabel) {
            textGroups.push_back(index);
            continue;
        }
        StrokeList members = StrokesOfGroup(ink, index);
        // A group without ink would have no candidate, which no layer can store.
        if (members.IsEmpty()) {
            // AppendGroups can leave such a group, since it adds the label before it skips stroke
            // numbers outside the array.
            continue;
        }
        ContentShapeGroup shapes;
        for (const InkStroke& stroke : members.strokes) {
            shapes.AddStroke(stroke);
        }
        shapes.Recognize(recognizer);
        if (preferShapes) {
            shapes.PreferNonDrawing();
        }
        out.AddShapeGroup(shapes);
    }
    if (!step.KeepGoing()) {
        return false;
    }
    if (textGroups.empty()) {
        return true;
    }
    EngineRecognizer engine(settings.language, settings.style, false, false);
    for (const int group : textGroups) {
        ContentTextLine line;
        line.strokes = StrokesOfGroup(ink, group);
        RecognizeLine(line, engine, replacements, out);
        if (!step.KeepGoing()) {
            return false;
        }
    }
    return true;
}

// Mode 4 keeps the area's ink as one free drawing; the other converted modes
// go through RecognizeAreaGroup.
bool ConvertAreaInk(SegmentedInk& areaInk, SegmentedInk& progressInk, ContentLayer& out, StepCallback& step,
                    const AreaSettings& settings, double& sizeSum, int& sizeCount,
                    const AutoReplacementTable& replacements)
{
    // True lets the page go on with its next area; it does not mean that something was converted.
    if (!IsConverted(settings.mode) || areaInk.StrokeCount() == 0) {
        return true;
    }
    if (settings.mode == 4) {
        ContentShapeGroup drawing = ContentShapeGroup::FromStrokes(areaInk);
        out.AddShapeGroup(drawing);
        return true;
    }
    return RecognizeAreaGroup(areaInk, progressInk, out, step, settings, sizeSum, sizeCount, replacements);
}

}  // namespace

bool RecognizeAreaGroup(SegmentedInk& areaInk, SegmentedInk& progressInk, ContentLayer& out, StepCallback& step,
                        const AreaSettings& settings, double& sizeSum, int& sizeCount,
                        const AutoReplacementTable& replacements)
{
    // Callers using the header skip the check in ConvertAreaInk. Without this one, an empty ink in
    // mode 0 would still count a size estimate.
    if (areaInk.StrokeCount() == 0) {
        return true;
    }
    switch (settings.mode) {
    case 0:
        return RecognizeText(areaInk, out, step, settings, sizeSum, sizeCount, replacements);
    case 1:
        return RecognizeTextAndDrawings(areaInk, out, step, settings, sizeSum, sizeCount, replacements);
    case 2:
    case 7:
        // Has to come first: RecognizeShapes tells text from other strokes by the groups the
        // classifier leaves.
        if (!ClassifyText(areaInk, step, sizeSum, sizeCount)) {
            return false;
        }
        return RecognizeShapes(areaInk, progressInk, out, step, settings, replacements);
    case 3:
    case 6:
        return RecognizeShapes(areaInk, progressInk, out, step, settings, replacements);
    default:
        return true;
    }
}

bool RecognizePage(const PageAreaList& areas, const StrokeList& strokes, SegmentedInk& progressInk, ContentLayer& out,
                   StepCallback& step, const AreaSettings& defaults, const LanguageInstalledTest& isLanguageInstalled)
{
    AutoReplacementTable replacements;
    replacements.Load(true);
    const std::vector<InkStroke>& all = strokes.strokes;
    // Marks strokes that are spoken for. Translucent ones start out marked, so neither the areas
    // nor the remainder pick them up.
    std::vector<bool> taken(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        taken[i] = all[i].IsTranslucent();
    }
    double sizeSum = 0.0;
    int sizeCount = 0;

    // The test runs before the decrement, so three areas are visited as 2, 1, 0 and none at all
    // ends the loop at once. Where areas overlap, the later one gets the stroke.
    for (std::size_t a = areas.Count(); a-- > 0;) {
        const PageArea& area = areas.GetArea(a);
        SegmentedInk areaInk(kAreaInkWidth, kAreaInkHeight);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!taken[i] && area.ContainsStroke(all[i])) {
                areaInk.AddStroke(all[i], -1);
                // Set before the area's mode is looked at, so strokes of an ignored area do not
                // fall through to the remainder.
                taken[i] = true;
            }
        }
        if (!step.KeepGoing()) {
            return false;
        }
        if (!ConvertAreaInk(areaInk, progressInk, out, step, area.EffectiveSettings(isLanguageInstalled), sizeSum,
                            sizeCount, replacements)) {
            return false;
        }
        if (!step.KeepGoing()) {
            return false;
        }
    }

    if (IsConverted(defaults.mode)) {
        SegmentedInk rest(kAreaInkWidth, kAreaInkHeight);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!taken[i]) {
                rest.AddStroke(all[i], -1);
            }
        }
        if (!step.KeepGoing()) {
            return false;
        }
        if (!ConvertAreaInk(rest, progressInk, out, step, defaults, sizeSum, sizeCount, replacements)) {
            return false;
        }
    }
    // Shape modes add no estimate, so the count can be zero and the layer's font size is then left
    // alone. Each estimate weighs the same whatever its stroke count: 10 and 14 give 12.
    if (sizeCount > 0) {
        out.SetFontSize(sizeSum / sizeCount);
    }
    return true;
}

bool RecognizePage(const PageAreaList& areas, const StrokeList& strokes, SegmentedInk& progressInk, ContentLayer& out,
                   StepCallback& step, const AreaSettings& defaults)
{
    return RecognizePage(areas, strokes, progressInk, out, step, defaults, IsLanguageInstalled);
}
