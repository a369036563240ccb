/*
 * Collects a page's strokes with a group index per stroke and a label per group, and paints them
 * coloured by group. The lists are tied by position only: entry i of the group list belongs to
 * stroke i, and its value selects a label. The lookups check their index, so a stroke without an
 * entry counts as ungrouped and a group without a label reads as "undefined".
 */
#include "ink/SegmentedInk.h"

#include <algorithm>
#include <array>
#include <map>

#include "ink/Canvas.h"

namespace {

constexpr std::array<std::uint32_t, 6> kGroupColours = {
    0xffc80000, 0xff008c00, 0xff0000c8, 0xffc8a000, 0xff900080, 0xff00648c,
};
constexpr std::uint32_t kUngroupedColour = 0xff808080;

}  // namespace

std::uint32_t SegmentedInk::GroupColour(int group)
{
    if (group < 0) {
        return kUngroupedColour;
    }
    // Group 7 gets 7 % 6 = 1 and so shares its colour with group 1.
    return kGroupColours[static_cast<std::size_t>(group) % kGroupColours.size()];
}

void SegmentedInk::Swap(SegmentedInk& other) noexcept
{
    strokes_.Swap(other.strokes_);
    groups_.swap(other.groups_);
    labels_.swap(other.labels_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
}

void SegmentedInk::Clear()
{
    strokes_.strokes.clear();
    groups_.clear();
    labels_.clear();
}

void SegmentedInk::ResetGroups()
{
    // The entries are overwritten, not removed, so the list keeps one per stroke.
    std::fill(groups_.begin(), groups_.end(), -1);
    labels_.clear();
}

void SegmentedInk::AddStroke(const InkStroke& stroke, int group)
{
    strokes_.strokes.push_back(stroke);
    groups_.push_back(group);
}

void SegmentedInk::AddLabel(const std::string& label)
{
    labels_.push_back(label);
}

void SegmentedInk::AddGroup(const std::string& label, const StrokeList& strokes)
{
    // Taken before the push: with two labels present the new group is 2.
    const int group = static_cast<int>(labels_.size());
    labels_.push_back(label);
    // Brings the group list to the length of the stroke list, so each group pushed below lands at
    // the index of its stroke.
    groups_.resize(strokes_.Count(), -1);
    for (const InkStroke& stroke : strokes.strokes) {
        AddStroke(stroke, group);
    }
}

int SegmentedInk::GroupOfStroke(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= groups_.size()) {
        return -1;
    }
    return groups_[static_cast<std::size_t>(index)];
}

std::string SegmentedInk::GroupLabel(int group) const
{
    if (group < 0 || static_cast<std::size_t>(group) >= labels_.size()) {
        return "undefined";
    }
    return labels_[static_cast<std::size_t>(group)];
}

bool SegmentedInk::IsTextStroke(int index) const
{
    const int group = GroupOfStroke(index);
    return group >= 0 && GroupLabel(group) == "text";
}

void SegmentedInk::Draw(Canvas& canvas) const
{
    // Only groups that hold a stroke get a box: an index without strokes would
    // keep the inverted empty box far outside the page.
    std::map<int, Box2d> groupBoxes;
    // Runs from the last stroke to the first, so earlier strokes are painted over later ones. The
    // test comes before the decrement, so an empty list never enters the loop.
    for (std::size_t i = strokes_.Count(); i-- > 0;) {
        const InkStroke& stroke = strokes_.strokes[i];
        const int group = GroupOfStroke(static_cast<int>(i));
        if (group >= 0) {
            const Box2d ink = stroke.BoundingBox();
            if (!ink.IsEmpty()) {
                // The first access creates the inverted empty box, which the min and max below
                // replace with the stroke's own box.
                Box2d& box = groupBoxes[group];
                box.left = std::min(box.left, ink.left);
                box.top = std::min(box.top, ink.top);
                box.right = std::max(box.right, ink.right);
                box.bottom = std::max(box.bottom, ink.bottom);
            }
        }
        canvas.SetPenColor(GroupColour(group));
        canvas.SetPenSize(stroke.pen.width, stroke.pen.height);
        stroke.path.Draw(canvas);
    }

    canvas.SetPenSize(1.0f, 1.0f);
    canvas.SetDashed(true);
    canvas.SetFontSize(40.0f);
    canvas.SetTextLineAlign(2);
    // The highest group goes first, leaving the lower groups' boxes and labels on top.
    for (auto entry = groupBoxes.rbegin(); entry != groupBoxes.rend(); ++entry) {
        const auto& [group, box] = *entry;
        const std::uint32_t colour = GroupColour(group);
        canvas.SetPenColor(colour);
        canvas.SetFillColor(colour);
        const float left = static_cast<float>(box.left);
        const float top = static_cast<float>(box.top);
        canvas.DrawRectangle(left, top, static_cast<float>(box.right), static_cast<float>(box.bottom));
        canvas.DrawText(GroupLabel(group), left, top);
    }
    // Only dashing is switched back; pen, font, alignment and colours are not restored here.
    canvas.SetDashed(false);
}
