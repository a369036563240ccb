#pragma once

class SegmentedInk;

// The writing size of the ink, in page units: the resampling step n (4 to 128)
// at which the strokes that turn a lot, but not so finely that the step
// resolves every wiggle, turn the most in total. 0 when no stroke qualifies at
// any step, or the best step is 80 or more.
int EstimateWritingSize(const SegmentedInk& ink);
