/*
 * Turns a page of strokes into groups of text in four passes that hand their results on through
 * the ink and textFlags_. The writing size comes first because the arrow length, the stroke
 * features, the line grouper and the run check are all scaled by it. Each later pass ends by
 * rebuilding the ink's groups, and the line and run passes read back what the pass before them
 * left. Strokes are never reordered or dropped, so index k means the same stroke in the ink, the
 * flags and the group lists.
 */
#include "layout/classifier/InkClassifier.h"

#include "ink/SegmentedInk.h"
#include "layout/textlines/TextLineGrouper.h"
#include "layout/classifier/TextRunCheck.h"
#include "layout/classifier/TextStrokeFeatures.h"
#include "layout/classifier/WritingSizeEstimate.h"
#include "shapes/ShapeRecognizer.h"

namespace {

constexpr std::int32_t kDefaultWritingSize = 16;
const std::string kTextLabel = "text";

}  // namespace

void InkClassifier::Run()
{
    EstimateWritingSize();
    FlagTextStrokes();
    GroupTextLines();
    VerifyTextRuns();
}

void InkClassifier::EstimateWritingSize()
{
    // The leading :: reaches the free function; without it the member of the same name would hide
    // it.
    writingSize_ = ::EstimateWritingSize(ink_);
}

// A group number is an index into labels, so callers take labels.size() as the new number just
// before they append the label. Strokes beyond the end of groups get -1, no group.
void InkClassifier::ReplaceGroups(const std::vector<int>& groups, const std::vector<std::string>& labels)
{
    // The ink sets groups only as strokes are added, so it is rebuilt around the
    // same strokes.
    SegmentedInk regrouped(ink_.Width(), ink_.Height());
    for (const std::string& label : labels) {
        regrouped.AddLabel(label);
    }
    const auto& strokes = ink_.Strokes().strokes;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        regrouped.AddStroke(strokes[i], i < groups.size() ? groups[i] : -1);
    }
    ink_.Swap(regrouped);
}

// Walks from the last stroke to the first and tries each stroke with its predecessor before trying
// it alone, so a head drawn last can claim its shaft.
std::vector<bool> InkClassifier::FindArrowStrokes() const
{
    const auto& strokes = ink_.Strokes().strokes;
    const int count = static_cast<int>(strokes.size());
    std::vector<bool> arrow(strokes.size(), false);
    ShapeRecognizer recognizer;
    recognizer.DisableAllKinds();
    for (const char* kind : {"drawing", "line", "arrow"}) {
        recognizer.SetKindWeight(kind, 1.0);
    }
    const double longEnough = 4.0 * writingSize_;
    const auto isLongArrow = [&](int first, int last) {
        // One recogniser serves all the trials, so the strokes of the previous trial must go
        // first.
        recognizer.Clear();
        double length = 0.0;
        for (int k = first; k <= last; ++k) {
            AddStrokeToShapeRecognizer(strokes[static_cast<std::size_t>(k)], recognizer);
            length += strokes[static_cast<std::size_t>(k)].path.Length();
        }
        // The cheap length test spares short runs the recognition. At writing size 16 a run must
        // be longer than 64 units; exactly 64 is not enough.
        if (!(length > longEnough)) {
            return false;
        }
        recognizer.Recognize(1);
        return recognizer.BestKindName() == "arrow";
    };
    for (int end = count - 1; end >= 0;) {
        // A shaft and its head drawn as two strokes, then the stroke alone.
        int first = end;
        if (end > 0 && isLongArrow(end - 1, end)) {
            first = end - 1;
        } else if (!isLongArrow(end, end)) {
            --end;
            continue;
        }
        for (int k = first; k <= end; ++k) {
            arrow[static_cast<std::size_t>(k)] = true;
        }
        // Strokes of a found arrow are used up: if 3 and 4 form one, the search goes on at 2, so
        // no stroke belongs to two arrows.
        end = first - 1;
    }
    return arrow;
}

void InkClassifier::FlagTextStrokes()
{
    // The stroke features are divided by the writing size, so they cannot be computed here.
    // textFlags_ keeps its old content, and GroupTextLines reloads it from the ink if its size
    // does not fit.
    if (writingSize_ <= 0) {
        ink_.ResetGroups();
        return;
    }
    const std::vector<bool> arrow = FindArrowStrokes();
    ClassifyStrokes();
    std::vector<int> groups(textFlags_.size(), -1);
    for (std::size_t k = 0; k < textFlags_.size(); ++k) {
        // Arrows are cleared after the stroke rules have run, so an arrow's own shape flag may
        // already have decided a neighbour's flag.
        if (arrow[k]) {
            textFlags_[k] = 0;
        }
        groups[k] = textFlags_[k] != 0 ? 0 : -1;
    }
    ReplaceGroups(groups, {kTextLabel});
}

void InkClassifier::ClassifyStrokes()
{
    const StrokeList& strokes = ink_.Strokes();
    const std::vector<TextStrokeFeatures> features = ComputeTextFeatures(strokes, writingSize_);
    std::vector<int> neighbours(strokes.Count());
    for (std::size_t k = 0; k < neighbours.size(); ++k) {
        neighbours[k] = NearestSequenceNeighbour(strokes, static_cast<int>(k));
    }
    ApplyTextStrokeRules(features, neighbours, textFlags_);
}

void InkClassifier::GroupTextLines()
{
    if (writingSize_ < 1) {
        writingSize_ = kDefaultWritingSize;
    }
    const std::size_t count = ink_.StrokeCount();
    // The sizes differ when the flags were not computed for these strokes; the ink's present
    // groups then stand in for them.
    if (textFlags_.size() != count) {
        textFlags_.resize(count);
        for (std::size_t k = 0; k < count; ++k) {
            textFlags_[k] = ink_.IsTextStroke(static_cast<int>(k)) ? 1 : 0;
        }
    }

    TextLineGrouper grouper(ink_.Strokes(), writingSize_, textFlags_);
    grouper.Run(static_cast<int>(count));
    std::vector<int> groups(count, -1);
    std::vector<std::string> labels;
    std::size_t begin = 0;
    for (const int lineEnd : grouper.ExclusiveLineEnds()) {
        const auto end = static_cast<std::size_t>(lineEnd);
        // The first stroke decides for the whole line. With ends 3 and 5, and stroke 0 flagged but
        // 3 not, strokes 0 to 2 become group 0 whatever the flags of 1 and 2, and strokes 3 and 4
        // get none.
        if (textFlags_[begin] != 0) {
            const int group = static_cast<int>(labels.size());
            labels.push_back(kTextLabel);
            for (std::size_t k = begin; k < end; ++k) {
                groups[k] = group;
            }
        }
        begin = end;
    }
    ReplaceGroups(groups, labels);
}

void InkClassifier::VerifyTextRuns()
{
    const std::size_t count = ink_.StrokeCount();
    textFlags_.assign(count, 0);
    std::vector<int> lineGroups(count);
    std::vector<bool> lineIsText(count);
    for (std::size_t k = 0; k < count; ++k) {
        lineGroups[k] = ink_.GroupOfStroke(static_cast<int>(k));
        lineIsText[k] = ink_.IsTextStroke(static_cast<int>(k));
    }

    std::vector<int> groups(count, -1);
    std::vector<std::string> labels;
    // The memo's answers refer to stroke positions in ink_, so the ink is rewritten only after the
    // last question.
    ShapeRangeMemo shapes(ink_);
    bool runOpen = false;
    std::size_t runFirst = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (!lineIsText[k]) {
            continue;
        }
        if (!runOpen) {
            runFirst = k;
            runOpen = true;
        }
        // A run ends at the last stroke or where the next one has another group, -1 included.
        // Groups 0, 0, -1, 1 give the runs 0 to 1 and 3 to 3.
        const bool closes = k + 1 == count || lineGroups[k + 1] != lineGroups[k];
        if (!closes) {
            continue;
        }
        if (IsTextRun(static_cast<int>(runFirst), static_cast<int>(k), ink_, writingSize_, shapes)) {
            // Accepted lines are renumbered without gaps: if the second of three lines is refused,
            // the third becomes group 1.
            const int group = static_cast<int>(labels.size());
            labels.push_back(kTextLabel);
            for (std::size_t i = runFirst; i <= k; ++i) {
                groups[i] = group;
                textFlags_[i] = 1;
            }
        }
        runOpen = false;
    }
    ReplaceGroups(groups, labels);
}
