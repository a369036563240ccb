/*
 * Reads a signature, a header with the page size, and then tagged records up to the end of the
 * stream, collecting the strokes on one new page. The collection's pages and settings are replaced
 * only after the last record has parsed, so a fault at any point sets failbit and returns before
 * that step.
 */
#include "ink/formats/DhwReader.h"

#include <array>
#include <memory>
#include <vector>

#include "ink/FileUtilities.h"
#include "ink/PageCollection.h"
#include "ink/formats/BinaryFields.h"

namespace {

constexpr std::string_view kSignature = "ACECAD_DIGIMEMO_HANDWRITING_____";
constexpr std::array<std::uint32_t, 4> kPalette{0xff000000u, 0xffc00000u, 0xff0000b0u, 0xff00a000u};

// Thousandths of an inch to tenths of a millimetre, truncated.
std::int32_t ToPageUnits(std::uint32_t deviceUnits) { return static_cast<std::int32_t>(deviceUnits * 127u / 500u); }

// Four 7-bit bytes: x low, x high, y low, y high. False for a byte with bit 7
// set or the end of the file.
bool ReadPoint(std::istream& in, std::int32_t height, std::vector<Point>& points)
{
    std::array<int, 4> bytes{};
    for (int& value : bytes) {
        value = ReadByte(in);
        if (value < 0 || value >= 0x80) {
            return false;
        }
    }
    // Each high byte counts 128s: the bytes 0x10 and 0x02 give 16 + 256 = 272, which becomes 69
    // page units.
    const auto x = static_cast<std::uint32_t>(bytes[0] + 128 * bytes[1]);
    const auto y = static_cast<std::uint32_t>(bytes[2] + 128 * bytes[3]);
    // Flips the vertical axis: a y of 0 lands at the page height.
    points.push_back(Point{ToPageUnits(x), height - ToPageUnits(y)});
    return true;
}

// The points after a pen-down byte, through the pen up and its last point.
bool ReadStroke(std::istream& in, int penDown, std::int32_t height, StrokeList& strokes)
{
    // Bits 1 and 2 of the pen-down byte choose the colour: 0x85 gives index 2.
    InkStroke stroke(PenStyle(kPalette[static_cast<std::size_t>((penDown >> 1) & 3)], 3.0f, 3.0f, 0));
    for (;;) {
        // Only peeks, since a byte below 0x80 is already the first coordinate of the next point.
        const int next = in.peek();
        if (next == std::char_traits<char>::eof()) {
            return false;
        }
        if ((next & 0x80) != 0) {
            break;
        }
        if (!ReadPoint(in, height, stroke.path.points)) {
            return false;
        }
    }
    // The mask ignores bits 1 and 2, so 0x80, 0x82, 0x84 and 0x86 all count as pen up. One more
    // point must follow.
    if ((ReadByte(in) & 0xf9) != 0x80 || !ReadPoint(in, height, stroke.path.points)) {
        return false;
    }
    strokes.strokes.push_back(std::move(stroke));
    return true;
}

}  // namespace

bool ReadDhwFile(PageCollection& collection, std::istream& in)
{
    if (!ReadSignature(in, kSignature)) {
        in.setstate(std::ios::failbit);
        return false;
    }
    SkipBytes(in, 1);
    const std::int32_t width = ToPageUnits(ReadUInt16LE(in));
    const std::int32_t height = ToPageUnits(ReadUInt16LE(in));
    SkipBytes(in, 3);
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    std::unique_ptr<InkPage> page = collection.NewPage();
    while (!AtCleanEnd(in)) {
        const int record = ReadByte(in);
        bool good = false;
        // These two records carry a single byte, which is dropped.
        if (record == 0x88 || record == 0x90) {
            SkipBytes(in, 1);
            good = in.good();
        } else if ((record & 0xf9) == 0x81) {
            good = ReadStroke(in, record, height, page->strokes);
        } else {
            // Also reached when ReadByte returns -1, which matches none of the tags.
            good = false;
        }
        if (!good) {
            in.setstate(std::ios::failbit);
            return false;
        }
    }
    std::vector<std::unique_ptr<InkPage>> pages;
    pages.push_back(std::move(page));
    collection.ReplacePages(std::move(pages));
    collection.SetPageSize(width, height);
    collection.SetPaperStyle(3);
    collection.SetLanguageIndex(PageCollection::kNoLanguage);
    return true;
}
