/*
 * Holds a stroke group together with its candidate shapes and the index of the one shown, and
 * recognises, draws, saves and loads them. The index is checked when used: ChosenShape gives null
 * for one that names no candidate, and DrawOverInk and PreferNonDrawing then treat the group as
 * plain ink. Recognize and Read build new candidates in locals and replace the old ones only at
 * the end.
 */
#include "recognition/content/ContentShapeGroup.h"

#include <cstdint>
#include <sstream>
#include <utility>

#include "ink/SegmentedInk.h"
#include "ink/text/NumberText.h"
#include "shapes/kinds/DrawingShape.h"
#include "shapes/kinds/RectangleShape.h"
#include "shapes/ShapeFactory.h"
#include "shapes/ShapeRecognizer.h"

namespace {

constexpr unsigned kMaxCandidates = 12;
constexpr const char* kDrawingKind = "drawing";

bool IsDrawing(const Shape& shape)
{
    return shape.KindName() == kDrawingKind;
}

// The default float format drops trailing zeros: 0.876 gives 0.88 and 0.5 stays 0.5.
std::string TwoSignificantDigits(double value)
{
    std::ostringstream text;
    ImbueClassic(text);
    text.precision(2);
    text << value;
    return text.str();
}

}  // namespace

ContentShapeGroup::ContentShapeGroup(const ContentShapeGroup& other) : strokes_(other.strokes_), chosen_(other.chosen_)
{
    // The copied index stays right because the clones keep their order.
    candidates_.reserve(other.candidates_.size());
    for (const auto& candidate : other.candidates_) {
        candidates_.push_back(candidate->Clone());
    }
}

ContentShapeGroup ContentShapeGroup::FromStrokes(const SegmentedInk& ink)
{
    ContentShapeGroup group;
    group.strokes_ = ink.Strokes();
    group.AddDrawingCandidate();
    return group;
}

void ContentShapeGroup::AddDrawingCandidate()
{
    candidates_.push_back(std::make_unique<DrawingShape>());
}

void ContentShapeGroup::Recognize(ShapeRecognizer& recognizer)
{
    for (const InkStroke& stroke : strokes_.strokes) {
        recognizer.BeginStroke();
        for (const Point& point : stroke.Points()) {
            recognizer.AddPoint(point.x, point.y);
        }
        recognizer.EndStroke();
    }
    recognizer.Recognize(kMaxCandidates);
    // Clones are taken before the recogniser is cleared, since it only lends its candidates. If it
    // yields none, the group ends with an empty list and shows its ink.
    std::vector<std::unique_ptr<Shape>> ranked;
    const int count = recognizer.CandidateCount();
    for (int i = 0; i < count; ++i) {
        if (const RecognizedShape* candidate = recognizer.Candidate(i)) {
            ranked.push_back(candidate->Clone());
        }
    }
    DeleteCandidates();
    candidates_ = std::move(ranked);
    chosen_ = 0;
    recognizer.Clear();
}

// Takes the first non-drawing candidate, even one ranked below the drawing: for drawing, ellipse,
// line the index becomes 1. With the drawing alone, the rectangle is appended at index 1 and
// chosen.
void ContentShapeGroup::PreferNonDrawing()
{
    if (!ShowsInk()) {
        return;
    }
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (!IsDrawing(*candidates_[i])) {
            chosen_ = static_cast<int>(i);
            return;
        }
    }
    auto rectangle = std::make_unique<RectangleShape>();
    rectangle->SetInsetFromBox(strokes_.BoundingBox());
    candidates_.push_back(std::move(rectangle));
    chosen_ = static_cast<int>(candidates_.size()) - 1;
}

const Shape* ContentShapeGroup::ChosenShape() const
{
    // ExchangeChoice accepts any number, and a new group has index 0 but no candidates, so both
    // ends are tested.
    if (chosen_ < 0 || static_cast<std::size_t>(chosen_) >= candidates_.size()) {
        return nullptr;
    }
    return candidates_[static_cast<std::size_t>(chosen_)].get();
}

bool ContentShapeGroup::ShowsInk() const
{
    const Shape* chosen = ChosenShape();
    return chosen == nullptr || IsDrawing(*chosen);
}

PenStyle ContentShapeGroup::Pen() const
{
    return strokes_.IsEmpty() ? PenStyle{} : strokes_.strokes.front().pen;
}

void ContentShapeGroup::CandidateLabels(std::vector<std::string>& labels) const
{
    for (const auto& candidate : candidates_) {
        labels.push_back(TwoSignificantDigits(candidate->Score()) + '\t' + candidate->KindName());
    }
}

void ContentShapeGroup::DrawOverInk(Canvas& canvas) const
{
    if (strokes_.IsEmpty()) {
        return;
    }
    if (ShowsInk()) {
        strokes_.Draw(canvas);
        return;
    }
    // ShowsInk returned false, so ChosenShape cannot be null here.
    Pen().ApplyToCanvas(canvas);
    ChosenShape()->Draw(canvas);
}

void ContentShapeGroup::Read(std::istream& in)
{
    StrokeList strokes;
    strokes.Read(in);
    if (!in) {
        return;
    }
    const std::optional<std::int32_t> count = ReadCount(in, 1);
    if (!count) {
        return;
    }
    // One by one: the count comes from the file and sizes nothing.
    std::vector<std::unique_ptr<Shape>> candidates;
    for (std::int32_t i = 0; i < *count; ++i) {
        std::unique_ptr<Shape> candidate = ReadShape(in);
        // The stream is tested first, so that a null candidate on a good stream is told apart from
        // malformed shape text.
        if (!in) {
            return;
        }
        if (!candidate) {
            // A keyword that names no kind.
            in.setstate(std::ios::failbit);
            return;
        }
        candidates.push_back(std::move(candidate));
    }
    std::int32_t chosen = -1;
    in >> chosen;
    if (!in) {
        return;
    }
    if (chosen < 0 || chosen >= *count) {
        in.setstate(std::ios::failbit);
        return;
    }
    DeleteCandidates();
    strokes_.Swap(strokes);
    candidates_ = std::move(candidates);
    chosen_ = chosen;
}

// Read takes the parts in this same order. The index ends the text without a separator, so the
// caller must write one before a following number, or the digits run together.
void ContentShapeGroup::Write(std::ostream& out) const
{
    strokes_.Write(out);
    WriteInteger(out, static_cast<std::int64_t>(candidates_.size()));
    out.put('\n');
    for (const auto& candidate : candidates_) {
        candidate->Write(out);
        out.put('\n');
    }
    WriteInteger(out, chosen_);
}

void ContentShapeGroup::Swap(ContentShapeGroup& other) noexcept
{
    strokes_.Swap(other.strokes_);
    candidates_.swap(other.candidates_);
    std::swap(chosen_, other.chosen_);
}

// Leaves chosen_ as it is: until new candidates arrive ChosenShape gives null, and a caller that
// installs a new list sets the index itself.
void ContentShapeGroup::DeleteCandidates() noexcept
{
    // Last first, as they were made.
    while (!candidates_.empty()) {
        candidates_.pop_back();
    }
}
