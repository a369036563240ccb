/*
 * Scores how badly a segment stands in for a group of strokes. Strokes and segment are projected
 * on the group's axis, and a sweep over their sorted ends adds up the stretches not covered by
 * both. That gap and the group's residual are then divided by the squared segment length.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "shapes/fits/LineFit.h"

// LineFitGroup::SegmentError as first written (events in a vector, ordered
// by std::stable_sort), kept to prove that the faster form gives the same bits.
namespace reference {

inline double SegmentError(const LineFitGroup& group, double x1, double y1, double x2, double y2)
{
    enum class EventKind { StrokeStart, StrokeEnd, SegmentStart, SegmentEnd };
    struct Event {
        double value;
        EventKind kind;
    };
    const double squaredLength = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
    // A segment without length would divide by zero below, so it gets a fixed large error.
    if (squaredLength == 0.0) {
        return 1e6;
    }
    const PointMoments& moments = group.Moments();
    AxisProjection projection;
    projection.Set(moments.MeanX(), moments.MeanY(), moments.Orientation());
    std::vector<Event> events;
    // The stable sort keeps equal values in the order pushed, so this reverse walk is part of the
    // result's definition.
    for (auto stroke = group.Strokes().rbegin(); stroke != group.Strokes().rend(); ++stroke) {
        for (int i = 0; i < stroke->count; ++i) {
            projection.Add((*stroke)[i].x, (*stroke)[i].y);
        }
        events.push_back({projection.lo, EventKind::StrokeStart});
        events.push_back({projection.hi, EventKind::StrokeEnd});
        projection.Reset();
    }
    projection.Add(x1, y1);
    projection.Add(x2, y2);
    events.push_back({projection.lo, EventKind::SegmentStart});
    events.push_back({projection.hi, EventKind::SegmentEnd});
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.value < b.value; });

    double gap = 0.0;
    int open = 0;
    bool inside = false;
    // The sweep runs from high to low, so an End event opens a range and a Start event closes it.
    // Strokes over 0..4 and 6..10 with a segment over 0..10 leave a gap of 2; one stroke over
    // 0..10 with a segment over 2..8 leaves 4.
    for (std::size_t k = events.size() - 1; k >= 1; --k) {
        switch (events[k].kind) {
        case EventKind::StrokeEnd:
            ++open;
            break;
        case EventKind::StrokeStart:
            --open;
            break;
        case EventKind::SegmentEnd:
            inside = true;
            break;
        case EventKind::SegmentStart:
            inside = false;
            break;
        }
        if (!(inside && open > 0)) {
            gap += events[k].value - events[k - 1].value;
        }
    }
    return (group.Residual() * 725.0 + gap * gap * 14.1) / squaredLength;
}

}  // namespace reference
