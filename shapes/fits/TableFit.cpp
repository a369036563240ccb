#include "shapes/fits/TableFit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "shapes/fits/PointMoments.h"

namespace {

double SpreadOf(double w, double s1, double s2)
{
    const double position = s1 / w;
    return s2 / w - position * position;
}

double CostOf(const std::vector<int>& covered, double spread, double lo, double hi)
{
    double uncovered = std::abs(covered.back() - hi) + std::abs(covered.front() - lo);
    for (std::size_t k = 2; k < covered.size(); k += 2) {
        // In double: the gap between damaged coordinates can exceed the int range.
        uncovered += static_cast<double>(covered[k]) - covered[k - 1];
    }
    return uncovered * uncovered + 51.0 * spread;
}

}  // namespace

double TableLine::Spread() const
{
    return SpreadOf(w, s1, s2);
}

double TableLine::Cost(double lo, double hi) const
{
    return CostOf(covered, Spread(), lo, hi);
}

double TableLine::Coverage(double lo, double hi) const
{
    double overlap = 0.0;
    for (std::size_t k = 0; k + 1 < covered.size(); k += 2) {
        overlap += std::max(0.0, std::min<double>(covered[k + 1], hi) - std::max<double>(covered[k], lo));
    }
    return overlap / (hi - lo);
}

void TableLine::Merge(const TableLine& other)
{
    covered = MergeIntervals(covered, other.covered);
    w += other.w;
    s1 += other.s1;
    s2 += other.s2;
}

std::vector<int> MergeIntervals(const std::vector<int>& a, const std::vector<int>& b)
{
    std::vector<int> merged;
    MergeIntervalsInto(a, b, merged);
    return merged;
}

void MergeIntervalsInto(const std::vector<int>& a, const std::vector<int>& b, std::vector<int>& merged)
{
    merged.clear();
    std::size_t ia = 0;
    std::size_t ib = 0;
    while (ia < a.size() || ib < b.size()) {
        if (ia < a.size() && (ib == b.size() || a[ia] < b[ib])) {
            // An even count of passed boundaries means outside the other's intervals.
            if (ib % 2 == 0) {
                merged.push_back(a[ia]);
            }
            ++ia;
        } else {
            if (ia % 2 == 0) {
                merged.push_back(b[ib]);
            }
            ++ib;
        }
    }
}

void TableFit::AddPiece(PointArray piece)
{
    PointMoments m;
    m.AddPolyline(piece.points, piece.count);
    AddPiece(piece, m);
}

void TableFit::AddPiece(const LineFitGroup& piece)
{
    AddPiece(piece.Strokes().front(), piece.Moments());
}

void TableFit::AddPiece(PointArray piece, const PointMoments& m)
{
    if (!(m.w > 0.0)) {
        return;
    }
    // Only the extent along the line's own direction is kept.
    if (m.IsMostlyVertical()) {
        int top = piece[0].y;
        int bottom = piece[0].y;
        for (int i = 1; i < piece.count; ++i) {
            top = std::min(top, piece[i].y);
            bottom = std::max(bottom, piece[i].y);
        }
        vertical_.push_back({{top, bottom}, m.w, m.sx, m.sxx});
    } else {
        int left = piece[0].x;
        int right = piece[0].x;
        for (int i = 1; i < piece.count; ++i) {
            left = std::min(left, piece[i].x);
            right = std::max(right, piece[i].x);
        }
        horizontal_.push_back({{left, right}, m.w, m.sy, m.syy});
    }
}

void TableFit::SortByPosition()
{
    auto byPosition = [](const TableLine& a, const TableLine& b) { return a.Position() < b.Position(); };
    std::stable_sort(vertical_.begin(), vertical_.end(), byPosition);
    std::stable_sort(horizontal_.begin(), horizontal_.end(), byPosition);
}

namespace {

bool RunsForward(const std::vector<TableLine>& lines)
{
    return lines.front().Position() < lines.back().Position();
}

// The best neighbouring pair to merge: the first with the largest gain
// strictly above 0; gain 0 when there is none.
struct MergeChoice {
    std::size_t first = 0;
    double gain = 0.0;
};

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// One direction's line costs and neighbour merge gains against the span of
// the other direction. Each is a pure function of its lines and the span, so
// the values are kept while both stay: a merge in this direction changes
// only the merged line and its two pairs, one in the other direction changes
// the span only when it merges its first or last line.
class MergeGains {
public:
    MergeChoice Best(const std::vector<TableLine>& lines, const std::vector<TableLine>& across)
    {
        MergeChoice best;
        if (lines.size() <= 2) {
            return best;
        }
        const double lo = across.front().Position();
        const double hi = across.back().Position();
        if (!valid_ || !SameBits(lo, lo_) || !SameBits(hi, hi_)) {
            lo_ = lo;
            hi_ = hi;
            valid_ = true;
            costs_.resize(lines.size());
            for (std::size_t k = 0; k < lines.size(); ++k) {
                costs_[k] = lines[k].Cost(lo, hi);
            }
            gains_.resize(lines.size() - 1);
            for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
                gains_[k] = Gain(lines, k);
            }
        }
        for (std::size_t k = 0; k < gains_.size(); ++k) {
            if (gains_[k] > best.gain) {
                best = {k, gains_[k]};
            }
        }
        return best;
    }

    // After the pair at first was merged into lines[first]; lines are the
    // ones last passed to Best.
    void Merged(const std::vector<TableLine>& lines, std::size_t first)
    {
        if (!valid_ || lines.size() <= 2) {
            valid_ = false;
            return;
        }
        costs_.erase(costs_.begin() + static_cast<std::ptrdiff_t>(first) + 1);
        costs_[first] = lines[first].Cost(lo_, hi_);
        gains_.erase(gains_.begin() + static_cast<std::ptrdiff_t>(first));
        if (first > 0) {
            gains_[first - 1] = Gain(lines, first - 1);
        }
        if (first + 1 < lines.size()) {
            gains_[first] = Gain(lines, first);
        }
    }

private:
    // What merging lines[k] and lines[k + 1] gains: their costs less the
    // cost of the line TableLine::Merge would make of them.
    double Gain(const std::vector<TableLine>& lines, std::size_t k)
    {
        const TableLine& a = lines[k];
        const TableLine& b = lines[k + 1];
        MergeIntervalsInto(a.covered, b.covered, merged_);
        const double spread = SpreadOf(a.w + b.w, a.s1 + b.s1, a.s2 + b.s2);
        return costs_[k] + costs_[k + 1] - CostOf(merged_, spread, lo_, hi_);
    }

    bool valid_ = false;
    double lo_ = 0.0;
    double hi_ = 0.0;
    std::vector<double> costs_;
    std::vector<double> gains_;
    std::vector<int> merged_;
};

void MergePair(std::vector<TableLine>& lines, std::size_t first)
{
    lines[first].Merge(lines[first + 1]);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first) + 1);
}

double SummedCost(const std::vector<TableLine>& lines, const std::vector<TableLine>& across)
{
    const double lo = across.front().Position();
    const double hi = across.back().Position();
    double sum = 0.0;
    for (const TableLine& line : lines) {
        sum += line.Cost(lo, hi);
    }
    return sum;
}

}  // namespace

bool TableFit::IsGrid() const
{
    const std::size_t columns = vertical_.size();
    const std::size_t rows = horizontal_.size();
    return columns >= 2 && rows >= 2 && (columns - 1) * (rows - 1) > 1 && RunsForward(vertical_) &&
           RunsForward(horizontal_);
}

void TableFit::MergeLines()
{
    // Callers have checked the grid, so both lists hold lines to span across.
    MergeGains verticalGains;
    MergeGains horizontalGains;
    while (true) {
        const MergeChoice vertical = verticalGains.Best(vertical_, horizontal_);
        const MergeChoice horizontal = horizontalGains.Best(horizontal_, vertical_);
        if (vertical.gain <= 0.0 && horizontal.gain <= 0.0) {
            return;
        }
        // Strict: equal gains merge the horizontal pair.
        if (vertical.gain > horizontal.gain) {
            MergePair(vertical_, vertical.first);
            verticalGains.Merged(vertical_, vertical.first);
        } else {
            MergePair(horizontal_, horizontal.first);
            horizontalGains.Merged(horizontal_, horizontal.first);
        }
    }
}

double TableFit::Cost() const
{
    const double lineCount = static_cast<double>(vertical_.size() + horizontal_.size());
    return (SummedCost(vertical_, horizontal_) + SummedCost(horizontal_, vertical_)) / lineCount;
}
