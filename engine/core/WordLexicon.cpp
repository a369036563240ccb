/*
 * Keeps each word once under its lower-case key, in a hash map for exact lookup and in a trie for
 * near matches, and Add fills the two together.
 */
#include "engine/core/WordLexicon.h"

#include <algorithm>

#include "engine/core/Utf.h"

namespace engine {

WordLexicon::WordLexicon(const std::vector<WordListEntry>& words)
{
    entries_.reserve(words.size());
    for (const WordListEntry& word : words) {
        Add(word.word, word.count);
    }
}

void WordLexicon::Add(const std::u16string& word, std::uint32_t count)
{
    // An empty word would mark the trie's root as a word.
    if (word.empty()) {
        return;
    }
    std::u16string key = ToLower(word);
    // On a repeat the stored entry is kept and merged below: "May" with 5, then "may" with 3, ends
    // as "may" with 5.
    auto [it, inserted] = entries_.try_emplace(std::move(key), Entry{word, count});
    if (inserted) {
        trie_.Insert(it->first);
    } else {
        // Prefer the lower-case spelling ("may" over "May") and the higher count.
        if (it->second.form != it->first && word == it->first) {
            it->second.form = word;
        }
        it->second.count = std::max(it->second.count, count);
    }
}

// The caller must lower-case the word first. The pointer belongs to the lexicon and stays valid
// while it lives, even if words are added.
const WordLexicon::Entry* WordLexicon::Find(const std::u16string& lowerCaseWord) const
{
    const auto it = entries_.find(lowerCaseWord);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
