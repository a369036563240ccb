#pragma once

#include "ink/Geometry.h"

struct StrokeList;
struct WordCandidates;

// The box of the points a word's ink range covers in the strokes it was
// recognised from: from (first stroke, first point) to (last stroke, last
// point), both included. The range is clamped to the strokes first; an
// inverted range (the separator word's, by design) covers nothing and gives
// the empty box.
IntRect WordInkExtent(const WordCandidates& word, const StrokeList& strokes);

// The same over the range from the first point of `first` to the last point
// of `last`.
IntRect InkExtentBetween(const WordCandidates& first, const WordCandidates& last, const StrokeList& strokes);
