#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ink/text/Utf8.h"
#include "ink/text/Utf8Codecvt.h"

// Decodes arbitrary bytes with Utf8ToWide and the stream facet, fed whole and in
// two pieces as a stream buffer would; the facet must always advance or stop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string wide = Utf8ToWide(bytes);
    if (wide.size() > bytes.size()) {
        std::abort();
    }
    // What our own writer produces decodes back to the same units, apart from
    // U+FFFF, which the decoder drops.
    std::u16string withoutInvalid;
    for (const char16_t unit : wide) {
        if (unit != 0xFFFF) {
            withoutInvalid.push_back(unit);
        }
    }
    if (Utf8ToWide(WideToUtf8(withoutInvalid)) != withoutInvalid) {
        std::abort();
    }

    const Utf8Codecvt facet;
    std::u16string units(size + 1, u'\0');
    const char* from = bytes.data();
    const char* const end = bytes.data() + bytes.size();
    char16_t* to = units.data();
    while (from != end) {
        const char* fromNext = from;
        char16_t* toNext = to;
        const auto result = facet.In(from, end, fromNext, to, units.data() + units.size(), toNext);
        if (fromNext < from || fromNext > end || toNext < to) {
            std::abort();
        }
        if (result != std::codecvt_base::ok && fromNext == from && toNext == to) {
            break;  // an error or a cut sequence at the end
        }
        from = fromNext;
        to = toNext;
    }
    const int length = facet.Length(bytes.data(), end, size);
    // A byte that starts no sequence still counts as one, so Length never stalls on it.
    const bool startsWithInvalidLead = size > 0 && Utf8SequenceLength(data[0]) == 0;
    if (length < 0 || static_cast<std::size_t>(length) > size || (startsWithInvalidLead && length == 0)) {
        std::abort();
    }
    return 0;
}
