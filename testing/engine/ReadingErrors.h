#pragma once

// How far a reading is from its transcription, for the engine's error bounds
// in tests and its accuracy figures in benchmarks: edit distances over
// characters or words, with case and punctuation ignored.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

namespace reading_errors {

// Insertions, deletions and substitutions between two sequences (characters
// of a string, words of a list).
template <typename Sequence>
std::size_t EditDistance(const Sequence& a, const Sequence& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Lower case, punctuation dropped, runs of spaces as one: the benchmarks'
// measure, so their figures compare. Bytes of multi-byte letters are kept.
inline std::string Normalised(const std::string& text)
{
    std::string out;
    for (char c : text) {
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

// Lower case, every run of other characters one space: the measure the
// engine tests' error bounds were set with.
inline std::string NormalisedPunctuationAsSpace(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            out += static_cast<char>(std::tolower(u));
        } else if (!out.empty() && out.back() != ' ') {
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

}  // namespace reading_errors
