/*
 * Turns a paged notebook file into pages of strokes in one forward pass over the stream.
 * ReadDndFile checks the signature and the value after it, then calls ReadPage for each declared
 * page; that calls ReadRecord for each record, which hands pen strokes to ReadStroke. The helpers
 * report trouble by returning false, and ReadDndFile turns that into a failed stream. Pages gather
 * in a local list, so the collection gets its new pages and settings only after the whole file has
 * been read.
 */
#include "ink/formats/DndReader.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ink/FileUtilities.h"
#include "ink/PageCollection.h"
#include "ink/formats/BinaryFields.h"

namespace {

constexpr std::string_view kSignature = "ACECAD_DIGIMEMO_LIBRARY_________";
constexpr int kHighlighter = 2;

// 1000 device units become 254 page units, rounded down. Callers pass 16-bit values, so the
// product cannot overflow.
std::int32_t ToPageUnits(std::uint32_t deviceUnits) { return static_cast<std::int32_t>(deviceUnits * 127u / 500u); }

bool PaperSize(int code, std::int32_t& width, std::int32_t& height)
{
    switch (code) {
    case 0: width = 2160; height = 2790; return true;  // letter
    case 1: width = 2100; height = 2970; return true;  // A4
    case 2: width = 1480; height = 2100; return true;  // A5
    default: return false;
    }
}

// The record after its type byte 2.
bool ReadStroke(std::istream& in, StrokeList& strokes)
{
    const auto red = static_cast<std::uint32_t>(ReadByte(in) & 0xff);
    const auto green = static_cast<std::uint32_t>(ReadByte(in) & 0xff);
    const auto blue = static_cast<std::uint32_t>(ReadByte(in) & 0xff);
    SkipBytes(in, 1);
    const int width = ReadByte(in) & 0xff;
    const int kind = ReadByte(in);
    SkipBytes(in, 2);
    const bool highlighter = kind == kHighlighter;
    // A highlighter is translucent and five times as tall as it is wide: width 3 gives 6 by 30,
    // where another pen gives 6 by 6.
    const std::uint32_t alpha = highlighter ? 0xa0u : 0xffu;
    const auto penWidth = static_cast<float>(2 * width);
    const auto penHeight = static_cast<float>((highlighter ? 10 : 2) * width);
    InkStroke stroke(PenStyle((alpha << 24) | (red << 16) | (green << 8) | blue, penWidth, penHeight,
                              highlighter ? 1 : 0));
    for (std::uint16_t count = ReadUInt16LE(in); count > 0 && in.good(); --count) {
        const std::int32_t x = ToPageUnits(ReadUInt16LE(in));
        const std::int32_t y = ToPageUnits(ReadUInt16LE(in));
        stroke.path.points.push_back(Point{x, y});
    }
    // The reads above are not checked one by one; this test rejects a stroke cut short anywhere.
    if (!in.good()) {
        return false;
    }
    if (!stroke.path.points.empty()) {
        strokes.strokes.push_back(std::move(stroke));
    }
    return true;
}

bool ReadRecord(std::istream& in, StrokeList& strokes)
{
    switch (ReadByte(in)) {
    case 2:
        return ReadStroke(in, strokes);
    case 3:
        SkipBytes(in, 22);
        return in.good();
    case 16:
        SkipBytes(in, 16);
        SkipBytes(in, ReadUInt32LE(in));
        return in.good();
    // The length of an unknown type is not known, so the next record cannot be found and the file
    // is given up.
    default:
        return false;
    }
}

// One page; its size comes back in width and height, upright.
bool ReadPage(std::istream& in, InkPage& page, std::int32_t& width, std::int32_t& height)
{
    if (!PaperSize(ReadByte(in), width, height)) {
        return false;
    }
    const int orientation = ReadByte(in);
    const int hasExtra = ReadByte(in);
    SkipBytes(in, 6 + 8);
    if (hasExtra == 1) {
        SkipBytes(in, 8 + 8);
        SkipBytes(in, ReadUInt16LE(in));
    }
    for (std::uint16_t count = ReadUInt16LE(in); count > 0 && in.good(); --count) {
        if (!ReadRecord(in, page.strokes)) {
            return false;
        }
    }
    if (!in.good()) {
        return false;
    }
    // Rotate gets the size the strokes were drawn in, so the swap has to follow it: A4 goes from
    // 2100 x 2970 to 2970 x 2100.
    if (orientation == 2) {
        page.strokes.Rotate(width, height, 90);
        std::swap(width, height);
    }
    return true;
}

}  // namespace

bool ReadDndFile(PageCollection& collection, std::istream& in)
{
    if (!ReadSignature(in, kSignature) || ReadUInt32LE(in) != 1 || !in.good()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    std::vector<std::unique_ptr<InkPage>> pages;
    std::int32_t width = 0;
    std::int32_t height = 0;
    for (std::uint16_t count = ReadUInt16LE(in); count > 0 && in.good(); --count) {
        std::unique_ptr<InkPage> page = collection.NewPage();
        std::int32_t pageWidth = 0;
        std::int32_t pageHeight = 0;
        if (!ReadPage(in, *page, pageWidth, pageHeight)) {
            in.setstate(std::ios::failbit);
            return false;
        }
        // Width and height grow separately: an upright A4 page and one on its side give 2970 x
        // 2970.
        width = std::max(width, pageWidth);
        height = std::max(height, pageHeight);
        pages.push_back(std::move(page));
    }
    // No page at all is no note either.
    if (!in.good() || pages.empty()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    collection.ReplacePages(std::move(pages));
    collection.SetPageSize(width, height);
    collection.SetPaperStyle(3);
    collection.SetLanguageIndex(PageCollection::kNoLanguage);
    return true;
}
