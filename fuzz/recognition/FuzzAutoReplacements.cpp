#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <sstream>
#include <string>

#include "ink/text/TextModeStreams.h"
#include "recognition/AutoReplacementTable.h"

// Reads a replacement file's bytes through the text-mode line filter, as
// LoadFrom does, then applies the pairs to a text made of the same bytes:
// no stored key is empty, no value holds a TAB or line feed, Apply ends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::stringbuf bytes(input);
    CrLfInputBuffer lines(&bytes);
    std::istream in(&lines);
    AutoReplacementTable table;
    table.ReadPairs(in);
    for (const auto& [key, value] : table.AllPairs()) {
        if (key.empty() || value.find_first_of(u"\t\n") != std::u16string::npos) {
            std::abort();
        }
    }
    std::u16string text(input.begin(), input.end());
    table.Apply(text);
    return 0;
}
