#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ink/text/NumberText.h"
#include "recognition/content/ContentLayer.h"
#include "testing/ink/NullCanvas.h"

// A page's converted content from hostile bytes: a failed read leaves the layer
// empty as it was; a good read writes a form that reads back and writes again
// to the same bytes. A loaded page is then laid out and drawn as the
// correction view does, hit and selected, and read over again.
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

    NullCanvas canvas;
    layer.DrawTypeset(canvas);
    layer.DrawOverInk(canvas);
    std::vector<std::string> labels;
    int chosen = 0;
    std::u16string lineText;
    for (const Point point : {Point{0, 0}, Point{500, 500}, Point{-2147483647, 2147483647}}) {
        layer.HitTestShapeGroup(point, 1e12, labels, chosen);
        layer.HitTestTextLine(point, 1e12, lineText);
        layer.Layout().ToggleSelectionAt(point);
    }
    layer.Layout().ToggleSelectionInDrag({-100000, -100000}, {-100000, -100000}, {100000, 100000});
    std::u16string copied;
    layer.Layout().CopySelectedText(copied);
    // Reading over a built layout must not leave it pointing at the old items.
    if (!ReadInto(layer, first)) {
        std::abort();
    }
    layer.DrawTypeset(canvas);
    return 0;
}
