#pragma once

#include "engine/core/ResourceFormat.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Words looked up without regard to letter case.
class WordLexicon {
public:
    struct Entry {
        std::u16string form; // as the list spells it
        uint32_t count = 0;  // frequency, 0 when unknown
    };

    WordLexicon() = default;
    explicit WordLexicon(const std::vector<WordListEntry>& words);

    void Add(const std::u16string& word, uint32_t count);
    const Entry* Find(const std::u16string& lowerCaseWord) const;
    bool Empty() const { return entries_.empty(); }
    // The letters the words use, for spelling variants.
    const std::u16string& Alphabet() const { return alphabet_; }

private:
    std::unordered_map<std::u16string, Entry> entries_;
    std::u16string alphabet_;
};

} // namespace engine
