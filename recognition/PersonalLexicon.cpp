/*
 * Keeps a small sorted set of words and moves it between memory and a text file. Reading sends
 * each line through Add, so file words get the same space clean-up, duplicate check and size limit
 * as a single added word. Load and Save also deal with an older file, which is read as a fallback
 * and deleted after a successful save.
 */
#include "recognition/PersonalLexicon.h"

#include <string_view>
#include <system_error>

#include "ink/text/SafeWideFileSave.h"
#include "ink/text/TextModeStreams.h"
#include "ink/text/TextUtilities.h"
#include "ink/text/Utf8.h"
#include "ink/text/Windows1252.h"
#include "recognition/UserTablePaths.h"

namespace {

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

}  // namespace

bool PersonalLexicon::Add(const std::u16string& word)
{
    std::u16string normalized = NormalizeSpaces(word);
    if (normalized.empty()) {
        return false;
    }
    // Tested before the insert, so once the lexicon is full even a word already present gives
    // true.
    if (IsFull()) {
        return true;
    }
    return words_.insert(std::move(normalized)).second;
}

bool PersonalLexicon::Read(std::istream& bytes)
{
    PersonalLexicon read;
    std::string line;
    if (!std::getline(bytes, line, '\n')) {
        // No byte at all: an empty lexicon, read successfully.
        const bool atEnd = bytes.eof() && !bytes.bad();
        words_.clear();
        return atEnd;
    }
    const bool utf8 = line.starts_with(kUtf8Signature);
    if (utf8) {
        line.erase(0, kUtf8Signature.size());
    }
    // A file holding just one blank line passes, as nothing follows it; Add then drops the empty
    // word and the lexicon ends up empty.
    if (line.empty() && bytes.peek() != std::istream::traits_type::eof()) {
        words_.clear();
        return false;
    }
    do {
        read.Add(utf8 ? Utf8ToWide(line) : AnsiToWide(line));
    } while (std::getline(bytes, line, '\n'));

    if (!bytes.eof() || bytes.bad()) {
        words_.clear();
        return false;
    }
    words_.swap(read.words_);
    return true;
}

bool PersonalLexicon::ReadFile(const std::filesystem::path& path)
{
    TextModeInputFile file;
    if (path.empty() || !file.Open(path)) {
        words_.clear();
        return false;
    }
    return Read(file.Stream());
}

bool PersonalLexicon::WriteFile(const std::filesystem::path& path) const
{
    return SaveWideTextFile(path, [this](std::basic_ostream<char16_t>& out) {
        out << u'\uFEFF';
        for (const std::u16string& word : words_) {
            out << word << u'\n';
        }
    });
}

bool PersonalLexicon::Load()
{
    if (ReadFile(LexiconPath(false))) {
        return true;
    }
    // The result can be ignored: a failed read leaves no words, and the default ones are added
    // either way while there is room.
    ReadFile(LegacyLexiconPath());
    for (const char16_t* word : {u"Quillora Tavlo", u"Microsoft Word", u"Notepad"}) {
        Add(word);
    }
    return true;
}

bool PersonalLexicon::Save() const
{
    if (!WriteFile(LexiconPath(true))) {
        return false;
    }
    const std::filesystem::path legacy = LegacyLexiconPath();
    if (!legacy.empty()) {
        // With the error code, a failed delete does not throw and the save still counts as done.
        std::error_code ignored;
        std::filesystem::remove(legacy, ignored);
    }
    return true;
}
