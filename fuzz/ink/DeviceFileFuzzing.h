#pragma once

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

// The shared body of the device-format fuzz targets: the input is a file of
// the extension's format. A failed read must leave the note as it was; a read
// note must save as a native document and load again to the same document.
namespace device_fuzzing {

inline bool Load(PageCollection& collection, const std::string& bytes, std::string_view extension)
{
    std::istringstream raw(bytes, std::ios::in | std::ios::binary);
    CrLfInputBuffer filter(raw.rdbuf());
    std::istream text(&filter);
    std::istream& in = LoadModeOf(extension) == InkFileMode::kText ? text : static_cast<std::istream&>(raw);
    ImbueClassic(in);
    return ReadInkDocument(collection, in, extension, false, nullptr);
}

inline std::string SaveNative(const PageCollection& collection)
{
    std::ostringstream out(std::ios::out | std::ios::binary);
    ImbueClassic(out);
    WriteInkDocument(collection, out, "tavlo", nullptr);
    return out.str();
}

inline int FuzzDeviceFile(const std::uint8_t* data, std::size_t size, std::string_view extension)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    PageCollection open;
    open.InsertPage(1);
    const std::string before = SaveNative(open);
    if (!Load(open, bytes, extension)) {
        if (SaveNative(open) != before) {
            std::abort();
        }
        return 0;
    }
    const std::string saved = SaveNative(open);
    PageCollection again;
    if (!Load(again, saved, "tavlo") || SaveNative(again) != saved) {
        std::abort();
    }
    return 0;
}

}  // namespace device_fuzzing
