/*
 * Keeps a sorted map of replacement pairs, moves it to and from a tab-separated text file, and
 * applies it to recognised text. Loading clears the map, adds the built-in pairs if asked, then
 * passes each file line through Set, so stored pairs obey the same checks as those entered by a
 * caller. Apply runs the pairs in map order over one string, so an earlier replacement can feed a
 * later one.
 */
#include "recognition/AutoReplacementTable.h"

#include <cstddef>
#include <string_view>

#include "ink/text/LetterCase.h"
#include "ink/text/SafeWideFileSave.h"
#include "ink/text/TextModeStreams.h"
#include "ink/text/TextUtilities.h"
#include "ink/text/Utf8.h"
#include "recognition/UserTablePaths.h"

namespace {

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

struct BuiltInPair {
    const char16_t* key;
    const char16_t* value;
};

constexpr BuiltInPair kBuiltInPairs[] = {
    {u"\u2190", u"<-"}, {u"\u2192", u"->"}, {u"\u21B3", u"->"}, {u"\u21D0", u"<="}, {u"\u21D2", u"=>"},
    {u"\u2460", u"1)"}, {u"\u2461", u"2)"}, {u"\u2462", u"3)"}, {u"\u2463", u"4)"}, {u"\u2464", u"5)"},
    {u"\u2465", u"6)"}, {u"\u2466", u"7)"}, {u"\u2467", u"8)"}, {u"\u2468", u"9)"}, {u"\u2713", u"\u2022"},
};

// The end of the text counts as an edge, and the range test must come first to keep the index
// valid.
bool IsWordEdge(std::u16string_view text, std::size_t position)
{
    return position >= text.size() || !IsLetterOrDigit(text[position]);
}

}  // namespace

bool AutoReplacementTable::Set(const std::u16string& key, const std::u16string& value)
{
    // Normalised before the empty test, so that a key of spaces alone is refused.
    std::u16string normalized = NormalizeSpaces(key);
    if (normalized.empty() || value.find_first_of(u"\t\n") != std::u16string::npos) {
        return false;
    }
    pairs_[std::move(normalized)] = value;
    return true;
}

std::u16string AutoReplacementTable::Take(const std::u16string& key)
{
    const auto found = pairs_.find(key);
    if (found == pairs_.end()) {
        return {};
    }
    // The value must be moved out before erase destroys its node.
    std::u16string value = std::move(found->second);
    pairs_.erase(found);
    return value;
}

std::vector<std::u16string> AutoReplacementTable::Keys() const
{
    std::vector<std::u16string> keys;
    keys.reserve(pairs_.size());
    for (const auto& pair : pairs_) {
        keys.push_back(pair.first);
    }
    return keys;
}

bool AutoReplacementTable::Load(bool withBuiltIns)
{
    return LoadFrom(AutoReplacementsPath(false), withBuiltIns);
}

bool AutoReplacementTable::LoadFrom(const std::filesystem::path& path, bool withBuiltIns)
{
    Clear();
    if (withBuiltIns) {
        for (const BuiltInPair& pair : kBuiltInPairs) {
            // These go in directly, without the checks and key normalisation in Set.
            pairs_.emplace(pair.key, pair.value);
        }
    }
    TextModeInputFile file;
    if (!path.empty() && file.Open(path)) {
        ReadPairs(file.Stream());
    }
    return true;
}

void AutoReplacementTable::ReadPairs(std::istream& bytes)
{
    std::string line;
    bool first = true;
    while (std::getline(bytes, line, '\n')) {
        // Left in place, the signature would become part of the first key, which would then match
        // no ordinary text.
        if (first && line.starts_with(kUtf8Signature)) {
            line.erase(0, kUtf8Signature.size());
        }
        first = false;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        // Set's result is ignored, so refused lines are dropped silently: "a", TAB, "b", TAB, "c"
        // gives a value holding a TAB and adds nothing. For a repeated key the last line wins.
        Set(Utf8ToWide(std::string_view(line).substr(0, tab)), Utf8ToWide(std::string_view(line).substr(tab + 1)));
    }
}

bool AutoReplacementTable::Save() const
{
    return WriteFile(AutoReplacementsPath(true));
}

bool AutoReplacementTable::WriteFile(const std::filesystem::path& path) const
{
    return SaveWideTextFile(path, [this](std::basic_ostream<char16_t>& out) {
        // The byte-order mark that ReadPairs strips again on loading.
        out << u'\uFEFF';
        for (const auto& [key, value] : pairs_) {
            out << key << u'\t' << value << u'\n';
        }
    });
}

// Order matters: with a to b and b to c, "a" ends as "c"; with a to c and b to a, "b" ends as "a",
// because the pair for a has already run.
void AutoReplacementTable::Apply(std::u16string& text) const
{
    for (const auto& [key, value] : pairs_) {
        // An empty key would be found at every position forever.
        if (key.empty()) {
            continue;
        }
        std::ptrdiff_t found = FindCaseInsensitive(key, text, 0);
        while (found >= 0) {
            const std::size_t position = static_cast<std::size_t>(found);
            const bool wholeWord =
                (position == 0 || !IsLetterOrDigit(text[position - 1])) && IsWordEdge(text, position + key.size());
            std::size_t next = position + key.size();
            if (wholeWord) {
                text.replace(position, key.size(), value);
                // Resuming after the inserted value keeps a pair such as "a" to "a b" from
                // matching its own output endlessly.
                next = position + value.size();
            }
            found = FindCaseInsensitive(key, text, static_cast<std::ptrdiff_t>(next));
        }
    }
}
