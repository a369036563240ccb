#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "export/ContentLayerExport.h"
#include "export/RtfWriter.h"
#include "ink/text/NumberText.h"
#include "recognition/content/ContentLayer.h"

// The exports of a page loaded from hostile bytes: the RTF export, with and
// without tables, and the plain text, each twice with the same output.
namespace {

std::string Rtf(const ContentLayer& layer, bool withTables)
{
    std::ostringstream out;
    {
        RtfWriter writer(out);
        ExportContentLayer(layer, writer, withTables);
    }
    return out.str();
}

std::u16string Text(const ContentLayer& layer)
{
    std::basic_ostringstream<char16_t> out;
    WriteContentLayerText(layer, out);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ImbueClassic(in);
    ContentLayer layer;
    layer.Read(in);
    if (in.fail()) {
        return 0;
    }
    for (const bool withTables : {false, true}) {
        if (Rtf(layer, withTables) != Rtf(layer, withTables)) {
            std::abort();
        }
    }
    if (Text(layer) != Text(layer)) {
        std::abort();
    }
    return 0;
}
