#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "ink/Geometry.h"
#include "shapes/fits/AxisProjection.h"
#include "shapes/PointArray.h"
#include "shapes/fits/PointMoments.h"

// Strokes that share one best line, with the moments of all their segments.
// The strokes are views; their points must outlive the group.
class LineFitGroup {
public:
    void Clear();
    // A dot (no two consecutive points differ) is ignored.
    void AddStroke(PointArray stroke);
    void Merge(const LineFitGroup& other);
    // This one-stroke group for a stroke of the same points elsewhere in
    // memory: the same group AddStroke would give it.
    LineFitGroup ForEqualStroke(PointArray stroke) const;

    const std::vector<PointArray>& Strokes() const { return strokes_; }
    const PointMoments& Moments() const { return moments_; }
    double Residual() const { return residual_; }

    // The segment that the group's ink covers along its best line.
    Segment2d EndPoints() const;
    // How well the ink draws the segment from (x1, y1) to (x2, y2); 0 is perfect,
    // 1e6 (rejected) for a segment of zero length.
    double SegmentError(double x1, double y1, double x2, double y2) const;
    // The error's residual part, without the sweep over the strokes: never
    // above SegmentError of the same segment, in floating point too (the
    // other part only adds to it); 0 for a segment of zero length.
    double SegmentErrorLowerBound(double x1, double y1, double x2, double y2) const;

    // Larger is better: about 0 for two pieces of one straight line, strongly
    // negative for pieces of different lines.
    static double MergeGain(const LineFitGroup& a, const LineFitGroup& b);

private:
    std::vector<PointArray> strokes_;
    PointMoments moments_;
    double residual_ = 0.0;
};

// Nothing when either group is empty or the lines are parallel.
std::optional<Point2d> IntersectFittedLines(const LineFitGroup& a, const LineFitGroup& b);

// Strokes merged greedily into a given number of lines.
class LineFitList {
public:
    // A dot is ignored; any other stroke becomes a group of its own.
    void AddStroke(PointArray stroke);
    // Appends the group as it is.
    void AddGroup(LineFitGroup group) { groups_.push_back(std::move(group)); }
    // Merges groups while more than `target` remain and some merge gains more
    // than `bound`; true when exactly `target` groups remain.
    bool MergeToCount(int target, double bound);
    void MergeGroups(int target, double bound);
    // MergeGroups(target, bound), keeping in kept what MergeGroups(keepAt,
    // bound) gives (keepAt above target): the merges are the same greedy
    // sequence up to that point.
    void MergeGroupsKeeping(int target, double bound, int keepAt, LineFitList& kept);
    std::optional<Point2d> Intersection(int i, int j) const;

    const std::vector<LineFitGroup>& Groups() const { return groups_; }
    int Size() const { return static_cast<int>(groups_.size()); }

private:
    void MergeGroupsWith(int target, double bound, int keepAt, LineFitList* kept);

    std::vector<LineFitGroup> groups_;
};
