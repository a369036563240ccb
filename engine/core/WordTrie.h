#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SpellingLattice.h"

namespace engine {

// A word of the list near a written word, and what reading the ink as it costs.
struct NearWord {
    std::u16string word;
    double cost;
};

// The words of a list as a prefix tree, for finding those near a written word
// in one walk: each node carries the costs of aligning the written positions
// with its prefix, and a branch ends as soon as every alignment is over budget.
// 12 bytes a node: the 74 000 words of en_US make 171 000 nodes (2 MB), the
// 346 000 of French 707 000 (8.5 MB). Built once per list with the lexicon.
class WordTrie {
public:
    WordTrie();

    void Insert(std::u16string_view word);
    // The words within budget, cheapest first (ties by word), at most maxResults.
    std::vector<NearWord> FindNear(const SpellingLattice& written, double budget, std::size_t maxResults) const;

private:
    struct Node {
        std::int32_t firstChild = -1;
        std::int32_t nextSibling = -1;
        char16_t unit = 0;
        bool endsWord = false;
    };

    std::int32_t Child(std::int32_t node, char16_t unit) const;

    std::vector<Node> nodes_;
};

}  // namespace engine
