/*
 * Builds stroke test data and takes it through the steps that must precede a group search. The
 * generators return plain point lists with integer coordinates; Prepare turns such a list into
 * stroke records, one-stroke groups and the work arrays, each step reading what the one before it
 * filled. RandomInk combines the simple shapes into a page that depends only on its seed and
 * stroke count for a given standard library. The work arrays end up holding pointers into the
 * group list, so the parts of a PreparedInk belong together.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "layout/EndConnection.h"
#include "layout/search/GroupScoring.h"
#include "layout/InkGroup.h"
#include "layout/LayoutParams.h"
#include "layout/LayoutStrokes.h"
#include "layout/LayoutWorkArrays.h"
#include "layout/StrokeDistance.h"
#include "layout/classifier/StrokeFeatures.h"

// Inks prepared the way the layout analysis hands them to the shape-group
// search: features, one group per stroke, adjacency at 6.0, end scores and
// first-pass scores.
namespace search_ink {

using Stroke = std::vector<Point>;

// Gives steps + 1 points, both ends included. Multiplying before dividing keeps the integer
// rounding from adding up: 200 units in 12 steps gives 0, 16, 33 and so on, and exactly 200 at the
// end. steps must be at least 1, as it is the divisor.
inline Stroke Straight(Point from, Point to, int steps)
{
    Stroke stroke;
    for (int i = 0; i <= steps; ++i) {
        stroke.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    return stroke;
}

// Dividing by points - 1 puts the last point at a full turn, on top of the first, so the circle is
// closed. With 40 points there are 39 distinct positions. points must be at least 2.
inline Stroke Circle(Point centre, int radius, int points)
{
    Stroke stroke;
    for (int i = 0; i < points; ++i) {
        const double t = 2.0 * std::numbers::pi * i / (points - 1);
        stroke.push_back({centre.x + static_cast<std::int32_t>(std::lround(radius * std::cos(t))),
                          centre.y + static_cast<std::int32_t>(std::lround(radius * std::sin(t)))});
    }
    return stroke;
}

// A box drawn as four strokes, clockwise from the top left corner.
inline std::vector<Stroke> FourStrokeBox(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    const Point a{left, top};
    const Point b{left + width, top};
    const Point c{left + width, top + height};
    const Point d{left, top + height};
    return {Straight(a, b, 20), Straight(b, c, 12), Straight(c, d, 20), Straight(d, a, 12)};
}

// A shaft to the right ending at tip, then its two barbs.
inline std::vector<Stroke> ThreeStrokeArrow(Point tail, Point tip)
{
    return {Straight(tail, tip, 30), Straight(tip, {tip.x - 40, tip.y - 30}, 6),
            Straight(tip, {tip.x - 40, tip.y + 30}, 6)};
}

// arrays.groupByIndex points at the elements of groups.groups, so whatever moves or copies those
// elements must also refill that table.
struct PreparedInk {
    StrokeRecordArray strokes;
    InkGroupSet groups;
    LayoutWorkArrays arrays;
};

// The point three steps in from each end gives a stroke's end direction.
inline std::vector<StrokeEndCorners> EndCornersOf(const StrokeRecordArray& strokes)
{
    std::vector<StrokeEndCorners> corners;
    for (const StrokeRecord& stroke : strokes) {
        const std::int32_t last = stroke.Count() - 1;
        // Ten points give corners 3 and 6. Short strokes are clamped to their own ends: three
        // points give 2 and 0, so the two corners can cross. A stroke needs at least one point for
        // both to be valid indices.
        corners.push_back({std::min(last, 3), std::max(0, last - 3)});
    }
    return corners;
}

inline PreparedInk Prepare(const std::vector<Stroke>& ink, const LayoutParams& params, bool firstPass,
                           std::int32_t extraGroupSlots = 100)
{
    std::vector<LayoutInputStroke> inputs;
    for (const Stroke& stroke : ink) {
        // The inputs borrow the points of ink, which must stay unchanged while they are in use.
        inputs.push_back({stroke.data(), static_cast<std::int32_t>(stroke.size())});
    }
    ComputeStrokeFeatures(inputs);
    PreparedInk out;
    ConvertInputStrokes(inputs, out.strokes);
    const auto n = static_cast<std::int32_t>(ink.size());
    for (std::int32_t s = 0; s < n; ++s) {
        InkGroup& group = out.groups.groups.emplace_back();
        // Index, position and stroke number are the same at this stage: group s holds just stroke
        // s.
        group.index = s;
        group.strokes = {s};
    }
    // An empty ink leaves -1 here.
    out.groups.lastIndex = n - 1;
    BuildStrokeGroupMap(out.arrays.strokeToGroup, n, out.groups);
    // Needs the stroke-to-group map from the line above; the end scores below in turn need this
    // adjacency and the end corners.
    BuildAdjacency(out.groups, out.arrays.adjacency, out.arrays.strokeToGroup, 6.0, out.strokes);
    out.arrays.endCorners = EndCornersOf(out.strokes);
    EndScoreMatrix(out.arrays.adjacency, out.arrays.endCorners, out.arrays.endScores, out.strokes);
    ScoreGroups(out.groups, out.strokes, params, firstPass);
    // Slots beyond the n groups stay null, as room for groups added later. Seven strokes with the
    // default of 100 extra slots give 109 slots, 7 of them filled.
    out.arrays.groupByIndex.assign(static_cast<std::size_t>(n + extraGroupSlots + 2), nullptr);
    // Addresses are taken only after the last emplace_back, since growing the list may move the
    // groups.
    for (InkGroup& group : out.groups.groups) {
        out.arrays.groupByIndex[static_cast<std::size_t>(group.index)] = &group;
    }
    return out;
}

// A page of random content: short handwriting-like wiggles, straight strokes,
// four-stroke boxes, three-stroke arrows and circles, laid out left to right
// in rows, cut to the stroke count.
inline std::vector<Stroke> RandomInk(unsigned seed, int strokeCount)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_int_distribution<int> size(40, 200);
    std::uniform_int_distribution<int> jitter(-30, 30);
    std::vector<Stroke> ink;
    std::int32_t x = 100;
    std::int32_t y = 100;
    while (static_cast<int>(ink.size()) < strokeCount) {
        // The order of the draws is part of the result: one draw more, less or elsewhere changes
        // the rest of the page for the same seed. h is drawn even for the kinds that don't use it.
        const int w = size(random);
        const int h = size(random);
        const Point at{x + jitter(random), y + jitter(random)};
        switch (kind(random)) {
        case 0: {
            Stroke wiggle;
            for (int i = 0; i <= 16; ++i) {
                // Two points up, two points down by h / 4, with at most 5 units of noise, as the
                // jitter of up to 30 is divided by 6.
                wiggle.push_back({at.x + i * w / 16, at.y + ((i % 4 < 2) ? 0 : h / 4) + jitter(random) / 6});
            }
            ink.push_back(wiggle);
            break;
        }
        case 1:
            ink.push_back(Straight(at, {at.x + w, at.y + jitter(random)}, 12));
            break;
        case 2:
            for (Stroke& side : FourStrokeBox(at.x, at.y, w, h)) {
                ink.push_back(std::move(side));
            }
            break;
        case 3:
            for (Stroke& part : ThreeStrokeArrow(at, {at.x + w, at.y})) {
                ink.push_back(std::move(part));
            }
            break;
        default:
            ink.push_back(Circle({at.x + w / 2, at.y + w / 2}, w / 2, 40));
            break;
        }
        // Neighbours start w + 40 apart before jitter. As each may shift by 30, the real gap lies
        // between -20 and 100, so some shapes touch or overlap.
        x += w + 40;
        if (x > 2000) {
            x = 100;
            // Shapes are at most 200 high and jitter takes at most 60 between two rows, so 300
            // keeps the rows apart.
            y += 300;
        }
    }
    // A box or arrow can overshoot the count, so the last shape may lose some of its strokes.
    ink.resize(static_cast<std::size_t>(strokeCount));
    return ink;
}

}  // namespace search_ink
