/*
 * Finds texts by binary search over the id-sorted table.
 */
#include "res/StringTable.h"

#include <algorithm>

#include "res/StringTableData.h"

std::u16string StringTableText(int id)
{
    const auto entry = std::lower_bound(kStringTableEntries.begin(), kStringTableEntries.end(), id,
                                        [](const StringTableEntry& e, int wanted) { return e.id < wanted; });
    // Asking for 7 among 5 and 9 lands on 9, so the id is compared.
    if (entry == kStringTableEntries.end() || entry->id != id) {
        return {};
    }
    return std::u16string(entry->text);
}
