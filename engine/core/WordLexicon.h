#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ResourceFormat.h"
#include "engine/core/WordTrie.h"

namespace engine {

// Words looked up without regard to letter case.
class WordLexicon {
public:
    struct Entry {
        std::u16string form;      // as the list spells it
        std::uint32_t count = 0;  // frequency, 0 when unknown
    };

    WordLexicon() = default;
    explicit WordLexicon(const std::vector<WordListEntry>& words);

    void Add(const std::u16string& word, std::uint32_t count);
    const Entry* Find(const std::u16string& lowerCaseWord) const;
    bool Empty() const { return entries_.empty(); }
    // The words (lower case) a written word may spell, cheapest first; see WordTrie.
    std::vector<NearWord> FindNear(const SpellingLattice& written, double budget, std::size_t maxResults) const
    {
        return trie_.FindNear(written, budget, maxResults);
    }

private:
    std::unordered_map<std::u16string, Entry> entries_;
    WordTrie trie_;
};

}  // namespace engine
