/*
 * Reads the pages into a local list and replaces the collection's pages only once the whole file
 * has proved complete. The stream's state carries every failure: a short read ends the stroke,
 * page and point loops alike, and one check after them decides the result.
 */
#include "ink/formats/PntReader.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ink/FileUtilities.h"
#include "ink/PageCollection.h"
#include "ink/formats/BinaryFields.h"

namespace {

constexpr std::uint32_t kMagic = 0x544e4350;  // "PCNT"
constexpr int kUnitsPerPageUnit = 4;

// Reads one stroke; false when the file ended inside it.
bool ReadStroke(std::istream& in, StrokeList& strokes)
{
    SkipBytes(in, 2);
    const std::uint16_t width = ReadUInt16LE(in);
    // Whole division comes first, so 10 gives 2.0; widths below 4 would give 0 and become 1
    // instead.
    const float size = width < kUnitsPerPageUnit ? 1.0f : static_cast<float>(width / kUnitsPerPageUnit);
    // The top byte is forced to 0xff, whatever the file holds there.
    const std::uint32_t colour = ReadUInt32LE(in) | 0xff000000u;
    InkStroke stroke(PenStyle(colour, size, size, 0));
    // One point at a time: the declared count sizes nothing.
    for (std::uint32_t count = ReadUInt32LE(in); count > 0 && in.good(); --count) {
        // Division truncates toward zero, so 7 gives 1 and -7 gives -1.
        const int x = ReadInt16LE(in) / kUnitsPerPageUnit;
        const int y = ReadInt16LE(in) / kUnitsPerPageUnit;
        stroke.path.points.push_back(Point{x, y});
    }
    // Tested before the stroke is stored, so a stroke cut short is never added.
    if (!in.good()) {
        return false;
    }
    // A stroke declared with no points is valid input but leaves nothing on the page.
    if (!stroke.path.points.empty()) {
        strokes.strokes.push_back(std::move(stroke));
    }
    return true;
}

}  // namespace

bool ReadPntFile(PageCollection& collection, std::istream& in)
{
    if (ReadUInt32LE(in) != kMagic || !in.good()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    SkipBytes(in, 1);
    ReadByte(in);  // the version changes nothing we read
    std::uint16_t pageCount = ReadUInt16LE(in);
    std::vector<std::unique_ptr<InkPage>> pages;
    std::int32_t width = 0;
    std::int32_t height = 0;
    for (; pageCount > 0 && in.good(); --pageCount) {
        std::unique_ptr<InkPage> page = collection.NewPage();
        SkipBytes(in, 16);
        // Each dimension grows on its own: pages of 100 x 200 and 150 x 120 give 150 x 200.
        width = std::max(width, static_cast<std::int32_t>(ReadUInt16LE(in) / kUnitsPerPageUnit));
        height = std::max(height, static_cast<std::int32_t>(ReadUInt16LE(in) / kUnitsPerPageUnit));
        for (std::uint32_t strokes = ReadUInt32LE(in); strokes > 0 && in.good(); --strokes) {
            if (!ReadStroke(in, page->strokes)) {
                break;
            }
        }
        pages.push_back(std::move(page));
    }
    // A file shorter than its counts is damaged, not a shorter note.
    if (!in.good() || pages.empty() || width < 1 || height < 1) {
        in.setstate(std::ios::failbit);
        return false;
    }
    collection.ReplacePages(std::move(pages));
    collection.SetPageSize(width, height);
    collection.SetPaperStyle(1);
    collection.SetLanguageIndex(PageCollection::kNoLanguage);
    return true;
}
