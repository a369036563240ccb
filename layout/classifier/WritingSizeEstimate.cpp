#include "layout/classifier/WritingSizeEstimate.h"

#include <array>
#include <optional>

#include "ink/SegmentedInk.h"
#include "layout/classifier/ResampledTurning.h"
#include "layout/classifier/TextStrokeFeatures.h"

namespace {

constexpr int kSmallestStep = 4;
constexpr int kLargestStep = 128;
constexpr int kLargestSize = 80;

// A stroke counts at a step when it turns enough to be writing, and its angles
// are few for that turning: with finer steps the angles outgrow the turning.
// More turning and fewer angles only help, so bounds on both tell whether a
// step could qualify before it is measured.
bool Qualifies(double turning, double angleCount)
{
    return turning > 20.3 && 1.3 * turning + 4.0 > angleCount;
}

}  // namespace

int EstimateWritingSize(const SegmentedInk& ink)
{
    std::array<double, kLargestStep + 1> score{};
    double best = 0.0;
    int result = 0;
    const auto& strokes = ink.Strokes().strokes;
    for (auto stroke = strokes.rbegin(); stroke != strokes.rend(); ++stroke) {
        // Every step that a very long stroke widens resamples it the same way, so
        // that turning is measured once: a wild stroke would otherwise cost the
        // full point bound at each of the steps.
        const double length = stroke->path.Length();
        std::optional<ResampledTurning> widened;
        for (int n = kLargestStep; n >= kSmallestStep; --n) {
            // A stroke of few raw points resampled to many points cannot turn
            // enough for its angle count, however long: such steps are skipped
            // unmeasured, which leaves the estimate as it was.
            const TurningBounds bounds = BoundResampledTurning(stroke->path, length, n / 2.0);
            if (!Qualifies(bounds.mostTurning, bounds.fewestAngles)) {
                continue;
            }
            const bool isWidened = BoundedStep(length, n / 2.0) != n / 2.0;
            if (isWidened && !widened) {
                widened = TurningAtStep(stroke->path, n);
            }
            const ResampledTurning turning = isWidened ? *widened : TurningAtStep(stroke->path, n);
            if (!Qualifies(turning.turning, turning.angleCount)) {
                continue;
            }
            double& stepScore = score[static_cast<std::size_t>(n)];
            stepScore += turning.turning;
            // Strict: on a tie the step that reached the score first stays.
            if (stepScore > best) {
                best = stepScore;
                result = n;
            }
        }
    }
    return result < kLargestSize ? result : 0;
}
