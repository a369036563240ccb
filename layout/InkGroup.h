#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string_view>
#include <vector>

#include "shapes/Shape.h"

// A group's kind keyword in a fixed 20-byte field, always zero-terminated, so
// it holds at most 19 bytes. Compared byte for byte.
class InkGroupLabel {
public:
    static constexpr std::size_t kFieldSize = 20;
    static constexpr std::size_t kMaxLength = kFieldSize - 1;

    InkGroupLabel() = default;
    // Keeps the first kMaxLength bytes of a longer text (the longest kind
    // keyword, "parallelogram", has 13).
    explicit InkGroupLabel(std::string_view text) { Assign(text); }

    void Assign(std::string_view text);
    std::string_view View() const { return std::string_view(bytes_.data()); }
    bool IsEmpty() const { return bytes_[0] == '\0'; }

    friend bool operator==(const InkGroupLabel& label, std::string_view text) { return label.View() == text; }
    friend bool operator==(const InkGroupLabel& a, const InkGroupLabel& b) { return a.View() == b.View(); }

private:
    std::array<char, kFieldSize> bytes_{};
};

// One labelled stroke group of the layout analysis, and the form in which a
// recognised item travels to the diagram tidying and the export.
// Copying copies every field, the lists and the parameters deeply.
struct InkGroup {
    // The memo node of a group that has none.
    static constexpr std::int32_t kNoMemoNode = 0xFFFFFF;

    // Position in the set, renumbered from 0 in list order by every stage that
    // adds, removes or reorders groups.
    std::int32_t index = 0;
    // Node of the group's stroke set in the search memo; only the search uses it.
    std::int32_t memoNode = kNoMemoNode;
    // Weighted score of the group as a shape.
    double score = 0.0;
    // Score of the best shape as the stroke-group classifier gives it.
    double rawScore = 0.0;
    // A shape kind keyword, or "text_line" for a known text line.
    InkGroupLabel label;
    // Pen colour 0x00RRGGBB and mean pen size; filled by the export layout.
    std::int32_t colour = 0;
    float penSize = 0.0f;
    // Parameters of the group's best shape.
    ShapeParams params;
    // Member stroke numbers.
    std::vector<std::int32_t> strokes;
    // Smallest and largest member number (SetGroupStrokeRange).
    std::int32_t firstStroke = 0;
    std::int32_t lastStroke = 0;
    // Search bookkeeping: the memo count of the stroke set when last formed.
    std::int32_t repeatCount = 0;
    // Members adjacent to a stroke of another group, in member order.
    std::vector<std::int32_t> borderStrokes;
};

// The groups of one analysis (or the items of one drawing). A list, so that
// references to its groups stay valid while others are added or removed.
struct InkGroupSet {
    // The sum of the groups' scores.
    double score = 0.0;
    std::list<InkGroup> groups;
    // The number of groups minus one; -1 for none.
    std::int32_t lastIndex = -1;
};

// Sets every group's firstStroke and lastStroke to its smallest and largest
// member. The scan starts from 2147483647 and 0, so an empty group keeps those.
void SetGroupStrokeRange(InkGroupSet& set);

// Replaces strokeToGroup with n entries: entry s is the index of the group that
// names stroke s, -1 for a stroke that no group names. Member numbers outside
// 0 to n - 1 are skipped. False when memory runs out; strokeToGroup is then
// unchanged.
bool BuildStrokeGroupMap(std::vector<std::int32_t>& strokeToGroup, std::int32_t n, const InkGroupSet& set);
