#include "shapes/fits/TableFit.h"

#include <algorithm>
#include <cmath>

#include "shapes/fits/PointMoments.h"

double TableLine::Spread() const
{
    const double position = Position();
    return s2 / w - position * position;
}

double TableLine::Cost(double lo, double hi) const
{
    double uncovered = std::abs(covered.back() - hi) + std::abs(covered.front() - lo);
    for (std::size_t k = 2; k < covered.size(); k += 2) {
        // In double: the gap between damaged coordinates can exceed the int range.
        uncovered += static_cast<double>(covered[k]) - covered[k - 1];
    }
    return uncovered * uncovered + 51.0 * Spread();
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
    return merged;
}

void TableFit::AddPiece(PointArray piece)
{
    PointMoments m;
    for (int i = 1; i < piece.count; ++i) {
        m.AddSegment(piece[i - 1].x, piece[i - 1].y, piece[i].x, piece[i].y);
    }
    if (!(m.w > 0.0)) {
        return;
    }
    IntRect box;
    for (int i = 0; i < piece.count; ++i) {
        box.Include(piece[i].x, piece[i].y);
    }
    if (m.IsMostlyVertical()) {
        vertical_.push_back({{box.top, box.bottom}, m.w, m.sx, m.sxx});
    } else {
        horizontal_.push_back({{box.left, box.right}, m.w, m.sy, m.syy});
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

MergeChoice BestMerge(const std::vector<TableLine>& lines, const std::vector<TableLine>& across)
{
    MergeChoice best;
    if (lines.size() <= 2) {
        return best;
    }
    const double lo = across.front().Position();
    const double hi = across.back().Position();
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        TableLine merged = lines[k];
        merged.Merge(lines[k + 1]);
        const double gain = lines[k].Cost(lo, hi) + lines[k + 1].Cost(lo, hi) - merged.Cost(lo, hi);
        if (gain > best.gain) {
            best = {k, gain};
        }
    }
    return best;
}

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
    while (true) {
        const MergeChoice vertical = BestMerge(vertical_, horizontal_);
        const MergeChoice horizontal = BestMerge(horizontal_, vertical_);
        if (vertical.gain <= 0.0 && horizontal.gain <= 0.0) {
            return;
        }
        // Strict: equal gains merge the horizontal pair.
        if (vertical.gain > horizontal.gain) {
            MergePair(vertical_, vertical.first);
        } else {
            MergePair(horizontal_, horizontal.first);
        }
    }
}

double TableFit::Cost() const
{
    const double lineCount = static_cast<double>(vertical_.size() + horizontal_.size());
    return (SummedCost(vertical_, horizontal_) + SummedCost(horizontal_, vertical_)) / lineCount;
}
