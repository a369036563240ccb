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

namespace anoto_fuzz {

inline std::string NativeBytes(const PageCollection& collection)
{
    std::ostringstream out(std::ios::out | std::ios::binary);
    ImbueClassic(out);
    WriteInkDocument(collection, out, "tavlo", nullptr);
    return out.str();
}

// Loads the bytes as an Anoto pen file into an open note. A failed load must
// leave the note as it was; a loaded note must hold no empty stroke, keep a
// page size of at least 10 x 10, and save and load again as the same native
// document.
inline int CheckAnotoLoad(const std::uint8_t* data, std::size_t size, std::string_view extension)
{
    PageCollection open;
    open.Page(0)->strokes.strokes.resize(1);
    open.Page(0)->strokes.strokes[0].path.points = {{1, 2}};
    const std::string before = NativeBytes(open);

    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::in | std::ios::binary);
    ImbueClassic(in);
    if (!ReadInkDocument(open, in, extension, false, nullptr)) {
        if (NativeBytes(open) != before) {
            std::abort();
        }
        return 0;
    }
    if (open.Width() < 10 || open.Height() < 10) {
        std::abort();
    }
    for (const auto& page : open.Pages()) {
        for (const InkStroke& stroke : page->strokes.strokes) {
            if (stroke.Points().empty()) {
                std::abort();
            }
        }
    }
    const std::string saved = NativeBytes(open);
    PageCollection again;
    std::istringstream reread(saved, std::ios::in | std::ios::binary);
    ImbueClassic(reread);
    if (!ReadInkDocument(again, reread, "tavlo", false, nullptr) || NativeBytes(again) != saved) {
        std::abort();
    }
    return 0;
}

}  // namespace anoto_fuzz
