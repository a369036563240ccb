#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ink/SegmentedInk.h"

// Strokes straight from the bytes, as wild as a damaged file can make them:
// each stroke is a point-count byte (its low six bits; 0 makes an empty
// stroke), then eight bytes of x and y per point, at most 40 strokes. The
// classifier's fuzz target reads its inputs so; the benchmark replays its seeds.
inline SegmentedInk ClassifierInkFromBytes(const std::uint8_t* data, std::size_t size)
{
    SegmentedInk ink(2100, 2970);
    std::size_t at = 0;
    // The recogniser runs several times per stroke; a few dozen strokes find the faults.
    while (at < size && ink.StrokeCount() < 40) {
        const int pointCount = data[at++] & 0x3f;
        InkStroke stroke;
        for (int i = 0; i < pointCount && at + 8 <= size; ++i) {
            Point point;
            std::memcpy(&point.x, data + at, 4);
            std::memcpy(&point.y, data + at + 4, 4);
            at += 8;
            stroke.path.points.push_back(point);
        }
        ink.AddStroke(stroke, -1);
    }
    return ink;
}
