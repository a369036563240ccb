#include "shapes/kinds/ParallelogramShape.h"

#include <cmath>

#include "ink/DocumentWriter.h"
#include "shapes/Point2dOperations.h"
#include "shapes/fits/PolygonOutline.h"
#include "shapes/ShapeRecognizerCore.h"

std::unique_ptr<Shape> ParallelogramShape::Clone() const
{
    return std::make_unique<ParallelogramShape>(*this);
}

std::string ParallelogramShape::KindName() const
{
    return "parallelogram";
}

void ParallelogramShape::Export(DocumentWriter& writer) const
{
    const auto& [c1, c2, c3, c4] = Corners();
    writer.WriteParallelogram(c1.x, c1.y, c2.x, c2.y, c3.x, c3.y, c4.x, c4.y);
}

namespace {

Point2d Centroid(const PointMoments& moments)
{
    return {moments.MeanX(), moments.MeanY()};
}

// Both fits take the four sides in the same line order, and each corner on the
// two lines that meet in it.
template <class Fit>
void FeedSides(Fit& fit, const LineFitGroup* const (&lines)[4], const CornerPoints& corners)
{
    for (int line = 0; line < 4; ++line) {
        fit.AddMoments(line, lines[line]->Moments());
    }
    const auto& [c1, c2, c3, c4] = corners;
    fit.AddPoint(0, c1.x, c1.y, 1.0);
    fit.AddPoint(3, c1.x, c1.y, 1.0);
    fit.AddPoint(0, c2.x, c2.y, 1.0);
    fit.AddPoint(1, c2.x, c2.y, 1.0);
    fit.AddPoint(1, c3.x, c3.y, 1.0);
    fit.AddPoint(2, c3.x, c3.y, 1.0);
    fit.AddPoint(2, c4.x, c4.y, 1.0);
    fit.AddPoint(3, c4.x, c4.y, 1.0);
}

}  // namespace

double ParallelogramShape::Fit(const ShapeRecognizerCore& core, double maxError)
{
    const PointMoments& all = core.LineFit().Moments();
    if (!(all.w > 0.0)) {
        return kRejected;
    }
    const LineFitList& sides = core.CornerSides(0.02 * core.BoundingBox().DiagonalLength(), 4);
    if (sides.Size() != 4) {
        return kRejected;
    }

    // The side opposite L0 is the one whose segment from L0's centroid passes
    // closest to the centre of all ink; ties keep the earlier choice.
    const std::vector<LineFitGroup>& groups = sides.Groups();
    const Point2d g = Centroid(all);
    const Point2d m0 = Centroid(groups[0].Moments());
    auto d = [&](int k) { return SquaredSegmentDistance(g, m0, Centroid(groups[k].Moments())); };
    int q = 1;
    int b = 2;
    int r = 3;
    if (d(1) < d(2)) {
        q = 2;
        b = 1;
    }
    if (d(3) < d(b)) {
        r = b;
        b = 3;
    }

    // Each corner is kept as soon as it is found, even when a later one fails.
    const int around[4] = {0, q, b, r};
    for (int i = 0; i < 4; ++i) {
        const std::optional<Point2d> corner = sides.Intersection(around[i], around[(i + 1) % 4]);
        if (!corner) {
            return kRejected;
        }
        SetCorner(i, *corner);
    }
    const auto [c1, c2, c3, c4] = Corners();

    const double alpha1 = AngleBetween(SubtractPoint2d(c4, c1), SubtractPoint2d(c3, c2));
    const double alpha2 = AngleBetween(SubtractPoint2d(c2, c1), SubtractPoint2d(c3, c4));
    double error = 4.0 * (alpha1 * alpha1 + alpha2 * alpha2);
    if (error > maxError) {
        return kRejected;
    }
    const LineFitGroup& l0 = groups[0];
    const LineFitGroup& lq = groups[q];
    const LineFitGroup& lb = groups[b];
    const LineFitGroup& lr = groups[r];
    const struct {
        const LineFitGroup& side;
        Point2d from;
        Point2d to;
    } sideChecks[] = {{l0, c4, c1}, {lq, c1, c2}, {lb, c2, c3}, {lr, c3, c4}};
    for (const auto& check : sideChecks) {
        error += check.side.SegmentError(check.from.x, check.from.y, check.to.x, check.to.y) / 4.0;
        if (error > maxError) {
            return kRejected;
        }
    }

    // Refit: lines 0 and 2 (Lq, Lr) share one direction, lines 1 and 3 (Lb, L0)
    // another. The refits leave the error as it is.
    const LineFitGroup* const lines[4] = {&lq, &lb, &lr, &l0};
    ParallelogramFit parallelogram;
    FeedSides(parallelogram, lines, Corners());
    if (const std::optional<CornerPoints> refitted = parallelogram.Corners()) {
        SetCorners(*refitted);
    }
    RectangleFit rectangle;
    FeedSides(rectangle, lines, Corners());
    if (const std::optional<CornerPoints> corners = rectangle.Corners(false)) {
        rectangleCorners_ = *corners;
    }
    return error;
}

const ParallelogramShape* ParallelogramShape::FindFitted(const ShapeRecognizerCore& core)
{
    const int index = core.FindKind("parallelogram");
    if (index < 0) {
        return nullptr;
    }
    const auto* parallelogram = dynamic_cast<const ParallelogramShape*>(&core.Model(index));
    if (parallelogram == nullptr || !(parallelogram->Score() >= 1e-6)) {
        return nullptr;
    }
    return parallelogram;
}
