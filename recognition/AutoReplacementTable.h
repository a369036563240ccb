#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Recognised text mapped to the text that replaces it, whole words only, keys
// in ascending UTF-16 code-unit order. A plain value: each user loads its own
// copy from disk.
//
// AutoReplacements.txt (AutoReplacementsPath): UTF-8 with a byte-order mark,
// one pair a line as key, TAB, value, CR LF.
class AutoReplacementTable {
public:
    using Pairs = std::map<std::u16string, std::u16string>;

    // The key's spaces are normalised (NormalizeSpaces); the value is stored
    // unchanged. False, changing nothing, for an empty key (spaces only) and for
    // a value holding a TAB or a line feed, which the file could not keep.
    bool Set(const std::u16string& key, const std::u16string& value);
    // Removes the key, looked up exactly as given; its value, or empty when absent.
    std::u16string Take(const std::u16string& key);
    // The key's value; an empty value is inserted when the key is absent.
    std::u16string& ValueOf(const std::u16string& key) { return pairs_[key]; }
    // Inserts unless the key exists.
    void Insert(const std::pair<std::u16string, std::u16string>& pair) { pairs_.insert(pair); }
    void Clear() { pairs_.clear(); }

    const Pairs& AllPairs() const { return pairs_; }
    std::vector<std::u16string> Keys() const;

    // LoadFrom (AutoReplacementsPath, withBuiltIns). Always true.
    bool Load(bool withBuiltIns);
    // Clears the table, inserts the 15 built-in pairs when asked (arrows, circled
    // digits, check sign), then enters the file's pairs as Set does, so a stored
    // pair replaces a built-in one. A missing file adds nothing. Always true.
    bool LoadFrom(const std::filesystem::path& path, bool withBuiltIns);
    // Writes AutoReplacements.txt, creating its folders; true on success.
    bool Save() const;
    // Replaces the file safely (a temporary file renamed over it); true on success.
    bool WriteFile(const std::filesystem::path& path) const;

    // Enters the pairs of a replacement file whose CR LF line ends have already
    // become LF (a text-mode file): UTF-8, a leading signature skipped, the key up
    // to the first TAB, the value after it. Lines without a TAB are skipped.
    void ReadPairs(std::istream& bytes);

    // For each pair in key order, on the text as the pairs before changed it:
    // every case-insensitive occurrence of the key that stands as a whole word
    // (no letter or digit directly before or after it) becomes the value; the
    // search goes on after the inserted value. Empty keys are skipped.
    void Apply(std::u16string& text) const;

private:
    Pairs pairs_;
};
