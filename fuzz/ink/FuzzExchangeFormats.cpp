#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "ink/PageCollection.h"
#include "ink/formats/InkFileDispatch.h"
#include "ink/text/NumberText.h"
#include "ink/text/TextModeStreams.h"

namespace {

constexpr std::array<std::string_view, 4> kFormats{"npd", "ink", "fpd", "unp"};

// Read as a text-mode file would be: CR LF arrives as LF.
bool Load(PageCollection& collection, const std::string& bytes, std::string_view format)
{
    std::istringstream raw(bytes, std::ios::in | std::ios::binary);
    CrLfInputBuffer filter(raw.rdbuf());
    std::istream in(&filter);
    ImbueClassic(in);
    return ReadInkDocument(collection, in, format, false, nullptr);
}

std::string Save(const PageCollection& collection, std::string_view format)
{
    std::ostringstream out(std::ios::out | std::ios::binary);
    ImbueClassic(out);
    WriteInkDocument(collection, out, format, nullptr);
    return out.str();
}

}  // namespace

// The first byte picks .npd, .ink, .fpd or .unp; the rest is the file. A failed
// read must leave the note as it was; a read note must save in its format and
// load again to the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view format = kFormats[data[0] % kFormats.size()];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    PageCollection open;
    open.InsertPage(1);
    const std::string before = Save(open, "tavlo");
    if (!Load(open, bytes, format)) {
        if (Save(open, "tavlo") != before) {
            std::abort();
        }
        return 0;
    }
    const std::string saved = Save(open, format);
    PageCollection again;
    if (!Load(again, saved, format) || Save(again, format) != saved || Save(again, "tavlo") != Save(open, "tavlo")) {
        std::abort();
    }
    return 0;
}
