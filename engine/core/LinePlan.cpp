/*
 * Walks the lines in pen order with one budget for the whole call, so the frame a line gets
 * depends on what the earlier ones spent. When a line costs more than is left and others follow,
 * their strokes join it, the union is framed anew and planning stops, so no line is dropped.
 */
#include "engine/core/LinePlan.h"

#include <algorithm>

#include "engine/core/LineLayout.h"

namespace engine {

namespace {

double AspectOf(const InkImage& frame)
{
    return frame.height > 0 ? static_cast<double>(frame.width) / frame.height : 0.0;
}

}  // namespace

std::vector<PlannedLine> PlanLines(const std::vector<InkStrokeData>& strokes, const RenderSettings& settings)
{
    std::vector<std::vector<int>> lines = SplitLinesByPenOrder(strokes);
    double points = 0.0;
    for (const InkStrokeData& stroke : strokes) {
        points += static_cast<double>(stroke.size());
    }
    // 240 points of ink give 24 + 24 = 48 units.
    double left = kBudgetBaseAspect + points / kPointsPerAspect;
    std::vector<PlannedLine> planned;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        PlannedLine next{std::move(lines[line]), {}};
        next.frame = FrameStrokes(strokes, next.strokes, settings, left);
        const double cost = std::max(AspectOf(next.frame), 1.0);
        // The last line has nothing to fold in, so it is kept whatever it costs.
        if (cost > left && line + 1 < lines.size()) {
            for (std::size_t rest = line + 1; rest < lines.size(); ++rest) {
                next.strokes.insert(next.strokes.end(), lines[rest].begin(), lines[rest].end());
            }
            next.frame = FrameStrokes(strokes, next.strokes, settings, left);
            planned.push_back(std::move(next));
            break;
        }
        left -= cost;
        planned.push_back(std::move(next));
    }
    return planned;
}

}  // namespace engine
