#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ink/InkStroke.h"
#include "ink/StrokeList.h"

class Canvas;

// The recognition's running view of a page's grouping: the strokes seen so far,
// the group of each stroke (-1 for none) and one kind label per group. The
// recognition job writes it; the ink view draws it while the worker waits for the
// redraw, so it has no lock of its own.
class SegmentedInk {
public:
    SegmentedInk(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}

    void Swap(SegmentedInk& other) noexcept;
    // Removes strokes, groups and labels; the page size stays.
    void Clear();
    // Every stroke loses its group and the labels are dropped; the strokes stay.
    void ResetGroups();

    void AddStroke(const InkStroke& stroke, int group);
    // Opens a group without strokes; its index is the former label count.
    void AddLabel(const std::string& label);
    // Opens a group with the label and appends the strokes to it.
    void AddGroup(const std::string& label, const StrokeList& strokes);

    // -1 for an index out of range.
    int GroupOfStroke(int index) const;
    // "undefined" for a group out of range.
    std::string GroupLabel(int group) const;
    // The stroke's group is labelled exactly "text".
    bool IsTextStroke(int index) const;

    std::size_t StrokeCount() const { return strokes_.Count(); }
    const StrokeList& Strokes() const { return strokes_; }
    std::size_t LabelCount() const { return labels_.size(); }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }

    // The strokes in their group colours, then a dashed box with its label around
    // every group that holds a stroke.
    void Draw(Canvas& canvas) const;

    // The colour of a group index (cycling through six) or of an ungrouped stroke.
    static std::uint32_t GroupColour(int group);

private:
    StrokeList strokes_;
    std::vector<int> groups_;
    std::vector<std::string> labels_;
    std::int32_t width_;
    std::int32_t height_;
};
