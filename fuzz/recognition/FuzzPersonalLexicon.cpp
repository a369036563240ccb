#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <sstream>
#include <string>

#include "ink/text/TextModeStreams.h"
#include "recognition/PersonalLexicon.h"

// Reads a lexicon file's bytes through the text-mode line filter, as ReadFile
// does; a lexicon never holds more than 30 words or an empty word.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::stringbuf bytes(std::string(reinterpret_cast<const char*>(data), size));
    CrLfInputBuffer lines(&bytes);
    std::istream in(&lines);
    PersonalLexicon lexicon;
    const bool read = lexicon.Read(in);
    if (lexicon.Count() > PersonalLexicon::kMaxWords || (!read && lexicon.Count() != 0)) {
        std::abort();
    }
    for (const std::u16string& word : lexicon.Words()) {
        if (word.empty() || word.front() == u' ' || word.back() == u' ') {
            std::abort();
        }
    }
    return 0;
}
