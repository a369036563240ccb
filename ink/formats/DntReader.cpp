/*
 * Reads a header, jumps to the stroke data and turns fixed-size records into the strokes of a
 * single page. ReadHeader must succeed first, because it supplies the data offset for SeekToData
 * and a resolution other than zero for each later scaling. The record loop fills one pending
 * stroke, which a pen up moves to the page. The collection is changed only after the last record
 * has been read, and the rotation comes last.
 */
#include "ink/formats/DntReader.h"

#include <array>
#include <memory>
#include <vector>

#include "ink/FileUtilities.h"
#include "ink/PageCollection.h"
#include "ink/formats/BinaryFields.h"

namespace {

constexpr std::string_view kSignature = "UEDY";
constexpr int kPenUp = 0xE0;

struct DntHeader {
    std::uint32_t resolution = 0;  // dots per inch
    std::uint32_t width = 0;       // page units
    std::uint32_t height = 0;
    int orientation = 0;
    std::uint32_t dataOffset = 0;
};

// Device dots to tenths of a millimetre, in unsigned 32-bit arithmetic as the
// device software computes them (a huge size wraps; the load clean-up mends a
// size that ends up <= 0).
std::uint32_t ToPageUnits(std::uint32_t dots, std::uint32_t resolution) { return dots * 254u / resolution; }

bool ReadHeader(std::istream& in, DntHeader& header)
{
    if (!ReadSignature(in, kSignature)) {
        return false;
    }
    SkipBytes(in, 8);
    const std::uint32_t versionHigh = ReadUInt16LE(in);
    const std::uint32_t versionLow = ReadUInt16LE(in);
    SkipBytes(in, 6);
    header.resolution = ReadUInt16LE(in);
    const std::uint32_t width = ReadUInt32LE(in);
    const std::uint32_t height = ReadUInt32LE(in);
    SkipBytes(in, 2);
    header.orientation = ReadByte(in);
    SkipBytes(in, 9);
    // Version 1.0 gives exactly 65536 and still has a 16-bit offset; 1.1 gives 65537 and has a
    // 32-bit one.
    const bool wideOffset = static_cast<std::uint64_t>(versionHigh) * 65536u + versionLow > 65536u;
    header.dataOffset = wideOffset ? ReadUInt32LE(in) : ReadUInt16LE(in);
    // The resolution is a divisor just below, so zero has to be turned away before the scaling.
    if (!in.good() || header.resolution == 0 || header.orientation < 0 || header.orientation > 3) {
        return false;
    }
    header.width = ToPageUnits(width, header.resolution);
    header.height = ToPageUnits(height, header.resolution);
    return header.width >= 1 && header.height >= 1;
}

// Seeks to the stroke data; an offset past the end of the file is a cut file.
bool SeekToData(std::istream& in, std::uint32_t offset)
{
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A failed tellg gives -1, which would pass as a huge size once cast to unsigned, so the sign
    // is tested first. An offset equal to the size is accepted and leaves no records.
    if (!in.good() || size < 0 || static_cast<std::uint64_t>(size) < offset) {
        return false;
    }
    in.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
    return in.good();
}

std::uint32_t PenColour(int type)
{
    switch (type) {
    case 0xA3: return 0xff0000a0u;
    case 0xA5: return 0xffa00000u;
    default: return 0xff000000u;
    }
}

bool IsPoint(int type) { return type == 0xA1 || type == 0xA3 || type == 0xA5; }

}  // namespace

bool ReadDntFile(PageCollection& collection, std::istream& in)
{
    DntHeader header;
    if (!ReadHeader(in, header) || !SeekToData(in, header.dataOffset)) {
        in.setstate(std::ios::failbit);
        return false;
    }
    std::unique_ptr<InkPage> page = collection.NewPage();
    InkStroke stroke;
    while (!AtCleanEnd(in)) {
        const int type = ReadByte(in);
        std::array<int, 8> data{};  // d1 to d7 in data[1] to data[7]
        // All eight bytes are read before the type is looked at, so records of other types are
        // skipped just by doing nothing.
        for (std::size_t index = 1; index < data.size(); ++index) {
            data[index] = ReadByte(in);
        }
        if (!in.good()) {  // a record cut short
            in.setstate(std::ios::failbit);
            return false;
        }
        if (type == kPenUp) {
            if (!stroke.path.points.empty()) {
                page->strokes.strokes.push_back(std::move(stroke));
            }
            // The moved-from stroke is replaced so that the next one starts with no points and the
            // default pen.
            stroke = InkStroke();
        } else if (IsPoint(type)) {
            if (data[1] >= 0x80 || data[2] >= 0x80 || data[3] >= 0x80 || data[4] >= 0x80 || data[7] != 0) {
                in.setstate(std::ios::failbit);
                return false;
            }
            // Each coordinate has 16 bits: two groups of 7, then two top bits from data[6], bits
            // 0-1 for x and 2-3 for y. With data[1] = 5, data[2] = 2 and data[6] = 1, dx is 5 +
            // 256 + 16384 = 16645, which at 1000 dots per inch becomes 4227.
            const auto dx = static_cast<std::uint32_t>(data[1] + 128 * data[2] + 16384 * (data[6] & 3));
            const auto dy = static_cast<std::uint32_t>(data[3] + 128 * data[4] + 16384 * ((data[6] >> 2) & 3));
            // The pen is set again at each point, so the last point before the pen up decides the
            // stroke's colour.
            stroke.pen = PenStyle(PenColour(type), 3.0f, 3.0f, 0);
            stroke.path.points.push_back(Point{static_cast<std::int32_t>(ToPageUnits(dx, header.resolution)),
                                               static_cast<std::int32_t>(ToPageUnits(dy, header.resolution))});
        }
    }
    // Points after the last pen up belong to no finished stroke and are dropped.
    std::vector<std::unique_ptr<InkPage>> pages;
    pages.push_back(std::move(page));
    collection.ReplacePages(std::move(pages));
    collection.SetPageSize(static_cast<std::int32_t>(header.width), static_cast<std::int32_t>(header.height));
    collection.SetPaperStyle(3);
    collection.SetLanguageIndex(PageCollection::kNoLanguage);
    // Orientations 1, 2 and 3 turn by 270, 180 and 90 degrees. The pages and size must be in place
    // by now, as the whole collection is turned.
    if (header.orientation != 0) {
        collection.RotateAll((4 - header.orientation) * 90);
    }
    return true;
}
