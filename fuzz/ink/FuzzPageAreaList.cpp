#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ink/PageAreaList.h"
#include "ink/text/NumberText.h"

// Reads an area list from arbitrary bytes; a failed read must leave the list as
// it was, and a list that reads must write text that reads back to the same list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ImbueClassic(in);
    PageAreaList list;
    list.AddArea(PageArea(IntRect(1, 2, 3, 4), AreaSettings(6, 1, 0)));
    const PageAreaList original = list;
    list.Read(in);
    if (!in.good()) {
        if (!(list == original)) {
            std::abort();
        }
        return 0;
    }
    std::ostringstream out;
    list.Write(out);
    std::istringstream again(out.str());
    ImbueClassic(again);
    PageAreaList reread;
    reread.Read(again);
    if (!again.good() || !(reread == list)) {
        std::abort();
    }
    for (const PageArea& area : list.Areas()) {
        (void)area.settings.Description();
    }
    (void)list.FindAreaAt({0, 0});
    return 0;
}
