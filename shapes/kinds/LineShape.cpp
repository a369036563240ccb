#include "shapes/kinds/LineShape.h"

#include <cmath>

#include "ink/Canvas.h"
#include "ink/DocumentWriter.h"
#include "shapes/fits/LineRaster.h"
#include "shapes/ShapeRecognizerCore.h"

namespace {

constexpr int kParamCount = 4;
// Ink thicker than this across the fitted line is not a line.
constexpr double kMaxThickness = 10.0;
// The segment error counts this many times in the fit error.
constexpr double kSegmentErrorFactor = 8.0;

}  // namespace

std::unique_ptr<Shape> LineShape::Clone() const
{
    return std::make_unique<LineShape>(*this);
}

std::string LineShape::KindName() const
{
    return "line";
}

void LineShape::GetParams(ShapeParams& params) const
{
    params.insert(params.end(), {x1, y1, x2, y2});
}

void LineShape::SetParams(const ShapeParams& params)
{
    if (params.size() < kParamCount) {
        return;
    }
    x1 = params[0];
    y1 = params[1];
    x2 = params[2];
    y2 = params[3];
}

int LineShape::StrokeCount() const
{
    return 1;
}

void LineShape::Export(DocumentWriter& writer) const
{
    writer.WriteLine(x1, y1, x2, y2);
}

void LineShape::Draw(Canvas& canvas) const
{
    canvas.DrawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
}

void LineShape::Translate(Point2d offset)
{
    x1 += offset.x;
    y1 += offset.y;
    x2 += offset.x;
    y2 += offset.y;
}

Point2d LineShape::Center() const
{
    return {(x1 + x2) / 2.0, (y1 + y2) / 2.0};
}

double LineShape::SquaredDistance(Point2d point) const
{
    return SquaredDistanceToChord(point, {x1, y1}, {x2, y2});
}

Box2d LineShape::BoundingBox() const
{
    Box2d box;
    box.Include({x1, y1});
    box.Include({x2, y2});
    return box;
}

bool LineShape::IsValid() const
{
    return x1 != x2 || y1 != y2;
}

double LineShape::Fit(const ShapeRecognizerCore& core, double maxError)
{
    const LineFitGroup& lineFit = core.LineFit();
    if (!(lineFit.Moments().w > 0.0)) {
        return kRejected;
    }
    // The ends are kept even when the thickness test below rejects.
    const Segment2d ends = lineFit.EndPoints();
    x1 = ends.start.x;
    y1 = ends.start.y;
    x2 = ends.end.x;
    y2 = ends.end.y;

    // The fit ends in kRejected (too thick) or in the segment error; it may
    // stop early only where both keep the line out of the ranking.
    const bool thickIsOut = SurelyRejected(kRejected, maxError, Weight());
    // The residual part of the error alone: the gap sweep only adds to it.
    const double bound = kSegmentErrorFactor * lineFit.SegmentErrorLowerBound(x1, y1, x2, y2);
    if (thickIsOut && SurelyRejected(bound, maxError, Weight())) {
        return bound;
    }
    // The thickness raster is then not needed either.
    const double error = kSegmentErrorFactor * lineFit.SegmentError(x1, y1, x2, y2);
    if (thickIsOut && SurelyRejected(error, maxError, Weight())) {
        return error;
    }

    LineRaster raster(x1, y1, x2, y2);
    for (const PointArray& stroke : lineFit.Strokes()) {
        stroke.RasterizeAcross(raster);
    }
    const double thickness = std::sqrt(raster.squaredLength) * static_cast<double>(raster.Spread()) / 255.0;
    if (thickness > kMaxThickness) {
        return kRejected;
    }
    return error;
}

std::istream& LineShape::ReadParams(std::istream& in)
{
    return ReadFixedParams(*this, in, kParamCount);
}

std::ostream& LineShape::WriteParams(std::ostream& out) const
{
    for (const double value : {x1, y1, x2, y2}) {
        WriteParamValue(out, value);
    }
    return out;
}

double SquaredDistanceToChord(Point2d point, Point2d a, Point2d b)
{
    const double ux = point.x - a.x;
    const double uy = point.y - a.y;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double f = ux * dx + uy * dy;
    if (!(f > 0.0)) {
        return ux * ux + uy * uy;
    }
    const double g = dx * dx + dy * dy;
    if (g > f) {
        const double cross = ux * dy - uy * dx;
        return cross * cross / g;
    }
    return SquaredDistance2d(point, b);
}
