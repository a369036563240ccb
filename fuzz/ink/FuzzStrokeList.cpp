#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ink/StrokeList.h"
#include "ink/text/NumberText.h"

// Reads a stroke list from arbitrary bytes; a list that reads must write text
// that reads back and writes the same text (pen sizes keep six digits, so the
// text, not the floats, is compared).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ImbueClassic(in);
    StrokeList list;
    list.Read(in);
    if (!in.good()) {
        if (!list.IsEmpty()) {
            std::abort();  // a failed read must leave the list as it was
        }
        return 0;
    }
    std::ostringstream out;
    list.Write(out);
    std::istringstream again(out.str() + "\n");
    ImbueClassic(again);
    StrokeList reread;
    reread.Read(again);
    std::ostringstream rewritten;
    reread.Write(rewritten);
    if (!again.good() || rewritten.str() != out.str()) {
        std::abort();
    }
    (void)list.BoundingBox();
    (void)list.TotalLength();
    (void)list.DistanceTo(1.5, -2.5);
    return 0;
}
