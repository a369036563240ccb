/*
 * Turns a line's strokes into four parallel guide lines by collecting their turning points,
 * handing these with a fallback point to the fitter, and copying the result out.
 */
#include "recognition/LineGuideModel.h"

#include <new>
#include <optional>

#include "ink/StrokeList.h"
#include "recognition/GuideLineFit.h"

namespace {

// The first point of the ink; a damaged file may hold strokes without points
// before it.
std::optional<Point> FirstInkPoint(const StrokeList& strokes)
{
    for (const InkStroke& stroke : strokes.strokes) {
        if (!stroke.Points().empty()) {
            return stroke.Points().front();
        }
    }
    return std::nullopt;
}

}  // namespace

bool LineGuideModel::Fit(const StrokeList& strokes)
{
    // The members go in by reference, so a successful fit writes straight into this model.
    return FitGuidesToStrokes(strokes, FirstInkPoint(strokes), TextAreaLineGuidePrior(), slope, offsets);
}

double LineGuideModel::GuideY(double x, int k) const
{
    if (k < 0 || k > 3) {
        return 0.0;
    }
    return slope * x + offsets[static_cast<std::size_t>(k)];
}

bool FitGuidesToStrokes(const StrokeList& strokes, const std::optional<Point>& firstInkPoint,
                        const LineGuidePrior& prior, double& slope, std::array<double, 4>& offsets)
{
    try {
        const std::optional<GuideLineFit> fit = FitGuideLines(CollectTurningPoints(strokes), firstInkPoint, prior);
        if (!fit) {
            return false;
        }
        // Reached only with a complete fit in hand, so the caller never sees a new slope with old
        // offsets.
        slope = fit->slope;
        offsets = fit->offsets;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
