/*
 * Turns a run of pen-down records into a stroke and ends it at the next pen-up record. The
 * header's height must be known before any record is read, because vertical positions are flipped
 * against it. The collection is changed only after the last record.
 */
#include "ink/formats/TopReader.h"

#include <array>
#include <memory>
#include <vector>

#include "ink/FileUtilities.h"
#include "ink/PageCollection.h"
#include "ink/formats/BinaryFields.h"

namespace {

constexpr std::string_view kSignature = "WALTOP";
constexpr std::array<std::uint32_t, 4> kPalette{0xff000000u, 0xffff0000u, 0xff00ff00u, 0xff0000ffu};

// Multiplying first keeps the precision: 1000 gives 254. The largest 16-bit input still fits in 32
// bits.
std::int32_t ToPageUnits(std::uint32_t deviceUnits) { return static_cast<std::int32_t>(deviceUnits * 127u / 500u); }

}  // namespace

bool ReadTopFile(PageCollection& collection, std::istream& in)
{
    const bool signature = ReadSignature(in, kSignature);
    SkipBytes(in, 4 + 2 + 2);
    const std::int32_t height = ToPageUnits(ReadUInt16LE(in));
    const std::int32_t width = ToPageUnits(ReadUInt16LE(in));
    SkipBytes(in, 2 + 12);
    if (!signature || !in.good()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    std::unique_ptr<InkPage> page = collection.NewPage();
    InkStroke stroke;
    // Repeated pen-up records add nothing, and the moved-from stroke is replaced with a fresh one
    // before reuse.
    const auto closeStroke = [&page, &stroke] {
        if (!stroke.path.points.empty()) {
            page->strokes.strokes.push_back(std::move(stroke));
        }
        stroke = InkStroke();
    };
    while (!AtCleanEnd(in)) {
        const int status = ReadByte(in);
        const std::uint32_t vertical = ReadUInt16LE(in);
        const std::uint32_t horizontal = ReadUInt16LE(in);
        SkipBytes(in, 1);
        if (!in.good()) {  // a record cut short
            in.setstate(std::ios::failbit);
            return false;
        }
        // A status of 0x24 has 1 in the pen bits and 1 in the colour bits, so it adds a point in
        // the second palette colour. The pen is set again at each point, so the stroke's last
        // record decides.
        if (((status >> 2) & 7) != 0) {
            stroke.pen = PenStyle(kPalette[static_cast<std::size_t>((status >> 5) & 3)], 3.0f, 3.0f, 0);
            stroke.path.points.push_back(Point{ToPageUnits(horizontal), height - ToPageUnits(vertical)});
        } else {
            closeStroke();
        }
    }
    // The file may end with the pen still down.
    closeStroke();
    std::vector<std::unique_ptr<InkPage>> pages;
    pages.push_back(std::move(page));
    collection.ReplacePages(std::move(pages));
    collection.SetPageSize(width, height);
    collection.SetPaperStyle(3);
    collection.SetLanguageIndex(PageCollection::kNoLanguage);
    return true;
}
