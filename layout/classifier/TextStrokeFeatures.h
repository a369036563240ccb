#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "layout/classifier/ResampledTurning.h"

struct InkStroke;
struct StrokeList;
struct StrokePath;

// How a stroke looks to the text/drawing classifier, measured in writing sizes s.
struct TextStrokeFeatures {
    // Points of the stroke resampled at s/2, minus 4 (negative for very short strokes).
    double steps = 0.0;
    // Sum of the absolute turning angles of the resampled stroke.
    double turning = 0.0;
    // The least turning of 38 consecutive angles, the last angle left out; 100.0
    // when the stroke has fewer than 39 angles.
    double windowTurning = 0.0;
    // How far a raw point lies left of the rightmost x reached before it, in s.
    double backtrack = 0.0;
    // From the first raw point's x to the last's, in s.
    double advance = 0.0;
};

// The turning of the stroke resampled at step n/2.
ResampledTurning TurningAtStep(const StrokePath& path, int n);

TextStrokeFeatures ComputeStrokeTextFeatures(const StrokePath& path, int writingSize);
std::vector<TextStrokeFeatures> ComputeTextFeatures(const StrokeList& strokes, int writingSize);

// Among the strokes k - 1, k + 1, k - 2, k + 2 (those that exist, in this order),
// the one with the least point distance to stroke k; an earlier candidate wins a
// tie. k itself when none has a point distance below INT_MAX (empty strokes).
int NearestSequenceNeighbour(const StrokeList& strokes, int k);

// Flags (1 text, 0 not) from the features: the text predicate on every stroke,
// then two passes in which a text stroke with too little turning for its length
// takes the flag of its nearest neighbour. neighbours[k] is that neighbour.
void ApplyTextStrokeRules(std::span<const TextStrokeFeatures> features, std::span<const int> neighbours,
                          std::vector<std::uint8_t>& flags);
