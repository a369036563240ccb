#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ink/text/NumberText.h"
#include "recognition/content/ContentShapeGroup.h"
#include "recognition/content/ContentTextLine.h"

// The converted-content items' text forms from hostile bytes: the first byte
// picks a text line or a shape group. A read either fails and leaves the item
// as it was, or commits a sound item: a line with a text, a group whose
// chosen index names one of its candidates.
namespace {

template <typename Item>
void Check(const std::string& text, Item& item, const std::string& before)
{
    std::istringstream in(text);
    ImbueClassic(in);
    item.Read(in);
    std::ostringstream out;
    ImbueClassic(out);
    item.Write(out);
    if (in.fail() && out.str() != before) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        ContentTextLine line;
        line.text = u"kept";
        std::ostringstream out;
        ImbueClassic(out);
        line.Write(out);
        Check(text, line, out.str());
        if (line.text.empty()) {
            std::abort();
        }
    } else {
        ContentShapeGroup group;
        group.AddDrawingCandidate();
        std::ostringstream out;
        ImbueClassic(out);
        group.Write(out);
        Check(text, group, out.str());
        if (group.ChosenShape() == nullptr) {
            std::abort();
        }
    }
    return 0;
}
