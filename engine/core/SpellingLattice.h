#pragma once

#include <string>
#include <vector>

#include "engine/core/LineOcr.h"

namespace engine {

// What a written word may spell: for each character position the lower-case
// letters Tesseract offered and what reading each one costs (0 for the
// position's best, the log of how much less likely than the best otherwise).
// Adding a letter costs editCost; reading a position as a letter not offered,
// or dropping it, costs editCost less where the position's best was unsure.
class SpellingLattice {
public:
    SpellingLattice(const std::vector<std::vector<CharacterChoice>>& positions, double editCost);

    std::size_t Size() const { return positions_.size(); }
    double InsertionCost() const { return editCost_; }
    // What dropping the position, or reading it as a letter not offered, costs.
    double MissCost(std::size_t position) const { return positions_[position].missCost; }
    // Reading the position as the lower-case letter: its alternative's cost, at most MissCost.
    double ReadingCost(std::size_t position, char16_t lowerCaseLetter) const;

private:
    struct Letter {
        char16_t unit;
        double cost;
    };
    struct Position {
        std::vector<Letter> letters;
        double missCost;
    };

    std::vector<Position> positions_;
    double editCost_;
};

}  // namespace engine
