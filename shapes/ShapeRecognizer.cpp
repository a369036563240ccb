/*
 * Gives callers a checked view of the core's models and ranking. Weights set here take effect at
 * the next Recognize, which computes the scores; until then candidates keep their old ones.
 */
#include "shapes/ShapeRecognizer.h"

#include "shapes/ShapeModels.h"

namespace {

// Candidates below this score are not worth offering.
constexpr double kMinCandidateScore = 0.1;

}  // namespace

ShapeRecognizer::ShapeRecognizer() : core_(std::make_unique<ShapeRecognizerCore>(MakeShapeModels())) {}

ShapeRecognizer::~ShapeRecognizer() = default;

int ShapeRecognizer::CandidateCount() const
{
    const std::vector<int>& ranking = core_->Ranking();
    int count = static_cast<int>(ranking.size());
    // The ranking runs best first, so trimming from the end suffices: scores 0.9, 0.4, 0.05 give a
    // count of 2.
    while (count > 0 && core_->Model(ranking[count - 1]).Score() < kMinCandidateScore) {
        --count;
    }
    return count;
}

const RecognizedShape* ShapeRecognizer::Candidate(int index) const
{
    const std::vector<int>& ranking = core_->Ranking();
    // Tests against the whole ranking, not CandidateCount, so a model scoring below 0.1 can still
    // be returned. The negative test must come before the cast to an unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= ranking.size()) {
        return nullptr;
    }
    return &core_->Model(ranking[index]);
}

std::string ShapeRecognizer::BestKindName() const
{
    const RecognizedShape* best = Best();
    return best == nullptr ? std::string() : best->KindName();
}

void ShapeRecognizer::SetModelWeight(int index, double weight)
{
    // The core's Model does not check its index, so it is checked here.
    if (index >= 0 && index < core_->ModelCount()) {
        core_->Model(index).SetWeight(weight);
    }
}

void ShapeRecognizer::DisableAllKinds()
{
    for (int i = core_->ModelCount() - 1; i >= 0; --i) {
        core_->Model(i).SetWeight(0.0);
    }
}

bool ShapeRecognizer::SetKindWeight(std::string_view keyword, double weight)
{
    const int index = core_->FindKind(keyword);
    if (index < 0) {
        return false;
    }
    core_->Model(index).SetWeight(weight);
    return true;
}
