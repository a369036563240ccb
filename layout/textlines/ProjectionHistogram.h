#pragma once

#include <cstdint>
#include <vector>

struct IntRect;
struct StrokePath;

// A profile of ink along y: for every integer y of its range, how many stroke
// segments reach that y (a joint between two segments counts for both). The text-
// line grouper keeps one per stroke and one per candidate line, and charges a
// line for the ink that lies outside its main band.
//
// The counts are stored as the changes between neighbouring y values rather than
// one bin per y, so a stroke with wild coordinates from a damaged file costs
// memory by its segments, never by the height it spans; every query answers as
// the bin-per-y form would.
class ProjectionHistogram {
public:
    // A main band of the histogram, both ends included.
    struct Band {
        std::int32_t first = 0;
        std::int32_t last = 0;

        friend bool operator==(const Band&, const Band&) = default;
    };

    // Over the box's y range: every segment of the path, or a count of 1 at the
    // box's top when all its points are equal. An empty path gives an empty range.
    void Build(const StrokePath& path, const IntRect& box);
    // One more count at every y from min(y0, y1) to max(y0, y1); the range grows
    // to include them.
    void AddSegment(std::int32_t y0, std::int32_t y1);
    // The sum of both over the union of their ranges.
    void Merge(const ProjectionHistogram& other);

    bool IsEmpty() const { return firstY_ > lastY_; }
    // The range's first and last y (the first and last bin).
    std::int32_t FirstY() const { return firstY_; }
    std::int32_t LastY() const { return lastY_; }
    // The count at y; 0 outside the range.
    std::int32_t CountAt(std::int32_t y) const;

    // The run of consecutive non-zero bins with the largest total count; of equal
    // totals the one at larger y wins (the scan runs from the last bin down). The
    // whole range when every count is 0.
    Band LongestRun() const;
    // Ink outside the main band: each count times its distance from the band,
    // doubled below the band (larger y). An integral value; double so wild
    // coordinates cannot overflow it.
    double Penalty() const;

private:
    struct Change {
        std::int64_t y = 0;  // 64-bit: a segment reaching INT_MAX changes at INT_MAX + 1
        std::int64_t delta = 0;
    };
    // A constant stretch of counts, from first to last y inclusive.
    struct Piece {
        std::int64_t first = 0;
        std::int64_t last = 0;
        std::int64_t count = 0;
    };
    void IncludeRange(std::int32_t first, std::int32_t last);
    // The non-zero pieces in ascending y.
    std::vector<Piece> Pieces() const;
    Band LongestRunOf(const std::vector<Piece>& pieces) const;

    // Sorted by y, no two at the same y, no zero delta.
    std::vector<Change> changes_;
    std::int32_t firstY_ = 1;
    std::int32_t lastY_ = 0;
};
