#pragma once

#include <vector>

#include "beautify/BeautifyNumbers.h"

// Rebuilding a connector's vector around a moved end: arrows get a new head,
// arcs are refitted so the moved end lies on them and the rest keeps its course,
// curl arrows are refitted and their heads carried and rebuilt.

enum class ArcEnd { Start, End };

// The tail becomes (x, y); the tip and the first wing's length are kept.
void MoveArrowTail(int x, int y, std::vector<double>* arrow);
// The tip becomes (x, y); the tail and the first wing's length are kept.
void MoveArrowTip(int x, int y, std::vector<double>* arrow);

// Writes out[0..6]: the arc refitted so that its moved end passes (x, y) and
// its other end stays. A failed fit, or an arc with a non-finite value, writes
// the old arc back unchanged. out must hold at least 7 values.
void RefitArcToPoint(int x, int y, std::vector<double>* out, const ArcValues& arc, double sinAngle, double cosAngle,
                     ArcEnd movedEnd);
// The same with the start through (x1, y1) and the end through (x2, y2).
void RefitArcToPoints(int x1, int y1, int x2, int y2, std::vector<double>* out, const ArcValues& arc, double sinAngle,
                      double cosAngle);

// Refits a curl arrow's arc through the moved end, carries the head when it sat
// at that end, and rebuilds the head. arc is the curl arrow's current arc.
void MoveCurlArrowEnd(int x, int y, std::vector<double>* curl, const ArcValues& arc, ArcEnd movedEnd);
// Both ends moved; the head is always carried to the end it sat nearer.
void MoveCurlArrowEnds(int x1, int y1, int x2, int y2, std::vector<double>* curl, const ArcValues& arc);

// Turns a curl arrow's recognised values (arc, tip, barb ends, closed) into the
// head form: the arc end nearer the tip is refitted through it, and the wings
// are rebuilt from the arc point at head length. Shorter vectors are left alone.
void BuildCurlArrowHead(std::vector<double>* curl);

inline constexpr std::size_t kCurlArrowValueCount = 14;
inline constexpr std::size_t kArcValueCount = 7;

// The refit search visits at most this many parameters: every arc whose sweep
// is above about 0.0008 rad is searched completely.
inline constexpr int kRefitSearchCap = 1 << 20;

// The parameter step of the refit search for an arc sampled in steps of
// sampleStep: an empty sweep is searched in outline steps, and an arc running
// backwards with the step's magnitude.
double RefitSearchStep(double sampleStep);
