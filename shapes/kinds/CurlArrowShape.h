#pragma once

#include "shapes/kinds/ArcShape.h"
#include "shapes/fits/ArrowHead.h"
#include "shapes/Shape.h"

// The kind "curlarrow": an elliptic arc with a head at one end. Its parameters
// are the arc's seven values (cx cy a b angle start end), then the head's
// seven, 14 in all.
class CurlArrowShape : public RecognizedShape {
public:
    // Its weight and score play no part.
    ArcShape arc;
    ArrowHead head;

    std::unique_ptr<Shape> Clone() const override;
    std::string KindName() const override;
    void GetParams(ShapeParams& params) const override;
    void SetParams(const ShapeParams& params) override;
    // 4 with a closed head, else 3.
    int StrokeCount() const override;
    void Export(DocumentWriter& writer) const override;
    void Draw(Canvas& canvas) const override;
    void Translate(Point2d offset) override;
    // The arc's ellipse centre.
    Point2d Center() const override;
    double SquaredDistance(Point2d point) const override;
    Box2d BoundingBox() const override;
    bool IsValid() const override;

    // kRejected unless the ink splits into an arc and a head that fit together:
    // a sweep of 0.5 to 5.2 radians, b at least 0.15 a, balanced barbs and a head
    // of 0.1 to 1.5 times the arc's length.
    double Fit(const ShapeRecognizerCore& core, double maxError) override;
    std::istream& ReadParams(std::istream& in) override;
    std::ostream& WriteParams(std::ostream& out) const override;

    // Whether the head's centroid lies strictly nearer the arc's start point than
    // its end point; a tie counts as the head at the end.
    bool HeadAtStart() const;

    // The arcs a curl arrow accepts: a sweep of 0.5 to 5.2 radians inclusive and
    // b at least 0.15 a.
    static bool ArcWithinLimits(const ArcShape& arc);
};
