#pragma once

#include <istream>
#include <ostream>

#include "ink/Geometry.h"
#include "shapes/fits/LineFit.h"
#include "shapes/Shape.h"

class Canvas;

// The head of an arrow or curl arrow: a tip, the free ends of two barbs and
// whether the head is a closed triangle (three sides drawn) or two barbs only.
// A plain part of both arrow kinds, which delegate their head work to it.
struct ArrowHead {
    Point2d tip{0.0, 0.0};
    Point2d barb1{-1.0, 1.0};
    Point2d barb2{1.0, 1.0};
    bool closed = false;

    // Appends tip, barb1, barb2 (x then y) and closed as 1.0 or 0.0.
    void GetParams(ShapeParams& params) const;
    // Takes the seven values from `first` on; closed for any value but 0. The
    // caller checks that seven values are there.
    void SetParams(const ShapeParams& params, std::size_t first);
    void Translate(Point2d offset);
    // Tip and both barb ends pairwise distinct.
    bool IsValid() const;
    // To the barbs tip-barb2 and tip-barb1, and barb1-barb2 when closed.
    double SquaredDistance(Point2d point) const;
    // barb1, tip, barb2 as one polygon when closed, as a polyline when open.
    void Draw(Canvas& canvas) const;
    // The head's size for the exported document, 0, 1 or 2: of the distance
    // between the barb ends, and of the tip's distance from their midpoint.
    int WidthClass() const;
    int LengthClass() const;

    Point2d Mean() const;
    Point2d BarbMidpoint() const;

    // Fits the head to two or three straight pieces, merging the list in place;
    // returns the error, RecognizedShape::kRejected when no head fits. A closed
    // triangle is tried first; two barbs replace it only with a strictly lower
    // error.
    double Fit(LineFitList& pieces);

    // Six numbers, then the closed flag as an unsigned integer; commits only
    // when all seven were read.
    std::istream& ReadParams(std::istream& in);
    // Each value after one space; the flag as the integer 1 or 0.
    std::ostream& WriteParams(std::ostream& out) const;

    friend bool operator==(const ArrowHead&, const ArrowHead&) = default;
};

// Shared by the arrow and curl-arrow fits.

// For a closed head, makes the tip the corner reaching farthest along the
// direction: p(X) = (X - origin) . direction; tip and barb2 are exchanged when
// p(tip) < p(barb2), then tip and barb1 when p(tip) < p(barb1).
void MoveTipFarthestAlong(ArrowHead& head, Point2d origin, Point2d direction);
// The sum over the head triangle's three corners of (angle - pi/3)^2: 0 for an
// equilateral head.
double HeadShapeDeviation(const ArrowHead& head);
// How the head sits on the end of its shaft or arc.
struct HeadAlignment {
    // The shaft end's squared distance from the head's axis (barb midpoint to
    // tip), relative to the squared half-width of the head.
    double offAxis = 0.0;
    // The angle from the final direction to the head's axis.
    double turn = 0.0;
};
// Coincident barb ends divide by zero: the result is then not finite.
HeadAlignment AlignmentOf(const ArrowHead& head, Point2d shaftEnd, Point2d finalDirection);
// False when one barb is more than 2.5 times as long as the other.
bool BarbsBalanced(const ArrowHead& head);
// The length of the head's outline, barb plus base plus barb.
double HeadPerimeter(const ArrowHead& head);
