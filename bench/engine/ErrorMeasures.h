/*
 * Scores a reading by the fewest insertions, deletions and substitutions that turn it into the
 * reference. Both texts go through Normalised first, then Words splits them for the word measure;
 * dividing by the reference length is left to the caller.
 */
#pragma once

// The error measures of the engine benchmarks: the shared samples' folder and
// the character and word error of a reading against its transcription, with
// case and punctuation ignored, so every benchmark's figures compare.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace engine_bench {

inline std::filesystem::path SamplesFolder()
{
    // A variable set to nothing counts as unset and falls back to the compiled-in folder.
    if (const char* folder = std::getenv("QUILLORA_SAMPLES_DIR"); folder != nullptr && *folder != '\0') {
        return folder;
    }
    return QUILLORA_SAMPLES_DIR;
}

template <typename T>
inline size_t EditDistance(const std::vector<T>& a, const std::vector<T>& b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        // One row replaces the full table, so the upper-left value must be saved before it is
        // overwritten.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

inline std::string Normalised(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // Bytes from 0x80 up are kept so UTF-8 letters survive. Punctuation vanishes without
        // leaving a space: "don't" becomes "dont", "a - b" becomes "a b".
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || u >= 0x80) {
            out += static_cast<char>(std::tolower(u));
        } else if (c == ' ' && !out.empty() && out.back() != ' ') {
            out += ' ';
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

inline std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    // The added space flushes the last word.
    for (char c : text + " ") {
        if (c == ' ') {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

}  // namespace engine_bench
