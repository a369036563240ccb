#include "engine/core/SpellingLattice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf.h"

namespace engine {

namespace {

// Even an unsure position is not dropped for nothing.
constexpr double kMinMissShare = 0.1;

}  // namespace

SpellingLattice::SpellingLattice(const std::vector<std::vector<CharacterChoice>>& positions, double editCost)
    : editCost_(editCost)
{
    positions_.reserve(positions.size());
    for (const std::vector<CharacterChoice>& choices : positions) {
        // Case variants are one letter here: their probabilities add up.
        std::vector<std::pair<char16_t, double>> probabilities;
        double best = 0.0;
        for (const CharacterChoice& choice : choices) {
            const std::u16string text = Utf8ToUtf16(choice.utf8);
            if (text.size() != 1 || !(choice.probability > 0.0)) {
                continue;  // a ligature or surrogate pair spells no single letter
            }
            const char16_t unit = ToLowerUnit(text[0]);
            auto same = std::find_if(probabilities.begin(), probabilities.end(),
                                     [&](const auto& entry) { return entry.first == unit; });
            if (same == probabilities.end()) {
                same = probabilities.insert(probabilities.end(), {unit, 0.0});
            }
            same->second += std::min(choice.probability, 1.0);
            best = std::max(best, same->second);
        }
        Position position;
        // A reading outside the alternatives is e^-editCost as likely as a
        // certain best: the surer the best, the dearer the miss.
        const double sureness = best > 0.0 ? std::log(std::min(best, 1.0)) : -editCost;
        position.missCost = std::max(editCost + sureness, kMinMissShare * editCost);
        for (const auto& [unit, probability] : probabilities) {
            const double cost = std::log(best / probability);
            position.letters.push_back({unit, std::min(cost, position.missCost)});
        }
        positions_.push_back(std::move(position));
    }
}

double SpellingLattice::ReadingCost(std::size_t position, char16_t lowerCaseLetter) const
{
    const Position& at = positions_[position];
    for (const Letter& letter : at.letters) {
        if (letter.unit == lowerCaseLetter) {
            return letter.cost;
        }
    }
    return at.missCost;
}

}  // namespace engine
