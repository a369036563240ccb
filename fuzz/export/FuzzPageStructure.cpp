#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <vector>

#include "PageFuzzInput.h"
#include "export/PageStructure.h"

namespace {

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Every element's cells form a full grid with one attribute byte per character.
void CheckCells(const PageElement& element)
{
    const std::size_t columns = element.texts.size();
    Check(element.attributes.size() == columns && element.segmentMaps.size() == columns &&
          element.alignments.size() == columns && element.runs.size() == columns);
    for (std::size_t c = 0; c < columns; ++c) {
        const std::size_t rows = element.texts[c].size();
        Check(rows == element.texts[0].size());
        Check(element.attributes[c].size() == rows && element.segmentMaps[c].size() == rows &&
              element.alignments[c].size() == rows && element.runs[c].size() == rows);
        for (std::size_t r = 0; r < rows; ++r) {
            Check(element.attributes[c][r].size() == element.texts[c][r].size());
            Check(element.alignments[c][r] <= 3);
        }
    }
}

}  // namespace

// A whole page through the driver, positioned or flowing, with a line spacing
// that may be 0, tiny, huge or not a number. It must end in bounded memory with
// well-formed cells, and every line must be written exactly once.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PageFuzzInput input(data, size);
    PageStructureParams tuning;
    const std::uint8_t flags = input.Byte();
    tuning.positionedText = (flags & 1) != 0 ? 1.0 : 0.0;
    tuning.reflowLines = (flags & 2) != 0 ? 1.0 : 0.0;
    tuning.lineSpacing = (flags & 4) != 0 ? input.Value() : 70.0 * 3.5277777777777777;
    tuning.snapOffset = (flags & 8) != 0 ? input.Value() : 0.0;
    PageFuzzContent page(input);

    std::list<ElementGroup> groups;
    AssemblePageStructure(page.items, page.strokes, page.slotOfItem, page.params, page.lines, tuning, groups);
    // No text is lost or doubled: every line is written exactly once.
    std::vector<int> written(page.lines.size(), 0);
    for (const ElementGroup& group : groups) {
        for (const PageElement& element : group.elements) {
            CheckCells(element);
            for (const auto& column : element.segmentMaps) {
                for (const std::vector<int>& segmentMap : column) {
                    for (const int entry : segmentMap) {
                        Check(entry >= -3 && entry < static_cast<int>(page.lines.size()));
                        if (entry >= 0) {
                            ++written[static_cast<std::size_t>(entry)];
                        }
                    }
                }
            }
        }
    }
    for (const int count : written) {
        Check(count == 1);
    }
    return 0;
}
