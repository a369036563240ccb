#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <set>
#include <string>

// The user's own words, at most 30, which every recognition engine receives as
// a user lexicon. Kept in ascending UTF-16 code-unit order. A plain value: each
// user loads its own copy from disk, so a saved change counts from the next use.
//
// Lexicon.txt (LexiconPath): UTF-8 with a byte-order mark, one word a line, CR LF.
class PersonalLexicon {
public:
    static constexpr std::size_t kMaxWords = 30;

    // Spaces normalised (NormalizeSpaces). False for an empty result and for a
    // word already present. When the lexicon is full the word is dropped and true
    // is returned (callers rely on that); IsFull tells the two apart.
    bool Add(const std::u16string& word);
    bool IsFull() const { return words_.size() >= kMaxWords; }

    const std::set<std::u16string>& Words() const { return words_; }
    std::size_t Count() const { return words_.size(); }
    void Clear() { words_.clear(); }

    // Lexicon.txt; when that cannot be read, the legacy file's words and then
    // "Quillora Tavlo", "Microsoft Word" and "Notepad". Always true.
    bool Load();
    // Writes Lexicon.txt (creating its folders) and, when that succeeded, deletes
    // the legacy file. True when the file was written.
    bool Save() const;

    // Replaces the words by those of the file; see Read. A file that cannot be
    // opened gives false and an empty lexicon.
    bool ReadFile(const std::filesystem::path& path);
    // Replaces the file safely (a temporary file renamed over it); true on success.
    bool WriteFile(const std::filesystem::path& path) const;

    // Reads the lines of a lexicon file whose CR LF line ends have already become
    // LF (a text-mode file). A first line starting with the UTF-8 signature makes
    // the file UTF-8, else it is Windows-1252. The last line needs no line feed.
    // False, with an empty lexicon, when the first line (after the signature) is
    // empty while more lines follow, or when the stream broke; then nothing read
    // is kept.
    bool Read(std::istream& bytes);

private:
    std::set<std::u16string> words_;
};
