#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ink/text/NumberText.h"
#include "recognition/content/ContentLayer.h"

// A page's converted content from hostile bytes: a failed read leaves the layer
// empty as it was; a good read writes a form that reads back and writes again
// to the same bytes.
namespace {

std::string Written(const ContentLayer& layer)
{
    std::ostringstream out;
    ImbueClassic(out);
    layer.Write(out);
    return out.str();
}

bool ReadInto(ContentLayer& layer, const std::string& text)
{
    std::istringstream in(text);
    ImbueClassic(in);
    layer.Read(in);
    return !in.fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ContentLayer layer;
    const std::string empty = Written(layer);
    if (!ReadInto(layer, text)) {
        if (Written(layer) != empty) {
            std::abort();
        }
        return 0;
    }
    const std::string first = Written(layer);
    ContentLayer again;
    if (!ReadInto(again, first) || Written(again) != first) {
        std::abort();
    }
    return 0;
}
