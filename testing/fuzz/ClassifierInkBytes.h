#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "ink/SegmentedInk.h"
#include "testing/fuzz/FuzzBytes.h"

// Strokes straight from the bytes, as wild as a damaged file can make them:
// counted strokes (see FuzzBytes.h) of fewer than 64 points, at most 40. The
// classifier's fuzz target reads its inputs so; the benchmark replays its seeds.
inline SegmentedInk ClassifierInkFromBytes(const std::uint8_t* data, std::size_t size)
{
    SegmentedInk ink(2100, 2970);
    FuzzBytes bytes(data, size);
    // The recogniser runs several times per stroke; a few dozen strokes find the faults.
    for (std::vector<Point>& points : CountedStrokes(bytes, 64, 40)) {
        InkStroke stroke;
        stroke.path.points = std::move(points);
        ink.AddStroke(stroke, -1);
    }
    return ink;
}
