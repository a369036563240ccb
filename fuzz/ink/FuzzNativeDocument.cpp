#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ink/PageCollection.h"
#include "ink/RichTextStreamer.h"
#include "ink/formats/InkFileDispatch.h"
#include "ink/text/NumberText.h"
#include "testing/ink/FakePageContent.h"

namespace {

std::string NativeBytes(const PageCollection& collection, RtfPassThrough& richText)
{
    std::ostringstream out(std::ios::out | std::ios::binary);
    ImbueClassic(out);
    WriteInkDocument(collection, out, "tavlo", &richText);
    return out.str();
}

}  // namespace

// Loads arbitrary bytes as a native document into an open note. A failed load
// must leave the note and its rich text as they were; a loaded document must
// save, load again and save the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PageCollection open(FakePageContent::Factory());
    open.Page(0)->strokes.strokes.resize(1);
    open.Page(0)->strokes.strokes[0].path.points = {{1, 2}};
    RtfPassThrough richText;
    richText.SetBytes("{\\rtf1 open}");
    const std::string before = NativeBytes(open, richText);

    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size),
                          std::ios::in | std::ios::binary);
    ImbueClassic(in);
    const bool append = size > 0 && (data[size - 1] & 1) != 0;
    if (!ReadInkDocument(open, in, "tavlo", append, &richText)) {
        if (NativeBytes(open, richText) != before) {
            std::abort();
        }
        return 0;
    }
    const std::string saved = NativeBytes(open, richText);
    PageCollection again(FakePageContent::Factory());
    RtfPassThrough againText;
    std::istringstream reread(saved, std::ios::in | std::ios::binary);
    ImbueClassic(reread);
    if (!ReadInkDocument(again, reread, "tavlo", false, &againText) || NativeBytes(again, againText) != saved) {
        std::abort();
    }
    (void)open.HasTables();
    open.RotateAll(90);
    return 0;
}
