/*
 * Builds byte images of several digitizer file formats and loads them through the dispatch by
 * extension. A header function returns a new DeviceFileBytes, and the append functions extend the
 * one passed in and return it, so calls can be chained; .eli has no header and starts from an
 * empty one. Nothing checks that the page, stroke or record counts given by the caller match what
 * is appended, which lets a test claim far more than the bytes hold.
 */
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ink/PageCollection.h"
#include "ink/formats/InkFileDispatch.h"
#include "ink/text/NumberText.h"
#include "ink/text/TextModeStreams.h"
#include "support/DeviceFileBytes.h"

// Hand-made device files and a load of them through the dispatch, as a file
// of that extension would load (text formats see LF for CR LF).
namespace device_files {

// The extension decides both the reader and whether it sees raw or filtered bytes. Both streams
// draw on the buffer of raw, so only the chosen one may be read, and raw has to be declared before
// the filter.
inline bool Load(PageCollection& collection, const std::string& bytes, std::string_view extension)
{
    std::istringstream raw(bytes, std::ios::in | std::ios::binary);
    CrLfInputBuffer filter(raw.rdbuf());
    std::istream text(&filter);
    std::istream& in = LoadModeOf(extension) == InkFileMode::kText ? text : static_cast<std::istream&>(raw);
    ImbueClassic(in);
    return ReadInkDocument(collection, in, extension, false, nullptr);
}

inline std::vector<Point> PointsOf(const PageCollection& collection, std::size_t page, std::size_t stroke)
{
    // A missing stroke makes at() throw, which fails the test; the page number is not checked
    // here, so assert the page count first.
    return collection.Page(page)->strokes.strokes.at(stroke).Points();
}

using XY = std::pair<int, int>;

// .pnt
inline DeviceFileBytes PntHeader(unsigned pages) { return DeviceFileBytes().Text("PCNT").U8({0, 1}).U16LE(pages); }
inline DeviceFileBytes& PntPage(DeviceFileBytes& file, unsigned width, unsigned height, std::uint32_t strokes)
{
    return file.Zeros(16).U16LE(width).U16LE(height).U32LE(strokes);
}
inline DeviceFileBytes& PntStroke(DeviceFileBytes& file, unsigned width, std::uint32_t colour,
                                  const std::vector<XY>& points)
{
    // The point count comes from the list and so is true; a false one has to be written field by
    // field.
    file.Zeros(2).U16LE(width).U32LE(colour).U32LE(static_cast<std::uint32_t>(points.size()));
    for (const auto& [x, y] : points) {
        file.U16LE(static_cast<unsigned>(x)).U16LE(static_cast<unsigned>(y));
    }
    return file;
}

// .dhw
inline DeviceFileBytes DhwHeader(unsigned width, unsigned height)
{
    // The signature takes 32 bytes and the fields add 8, so the first pen byte lands at offset 40.
    return DeviceFileBytes().Text("ACECAD_DIGIMEMO_HANDWRITING_____").U8(0).U16LE(width).U16LE(height).U8(0).U16LE(0);
}
inline DeviceFileBytes& DhwPoint(DeviceFileBytes& file, unsigned x, unsigned y)
{
    // Seven bits go to a byte, the low part first: 300 is 44 and 2, as 2 x 128 + 44. A value above
    // 0x3fff would set the high bit, which the pen bytes have set.
    return file.U8({x & 0x7f, x >> 7, y & 0x7f, y >> 7});
}
// Pen down in the colour of the index, the points, pen up before the last one.
inline DeviceFileBytes& DhwStroke(DeviceFileBytes& file, unsigned colour, const std::vector<XY>& points)
{
    // Colour 2 gives 0x85 and colour 1 gives 0x83. A single point still gets both pen bytes, but
    // an empty list gets no pen up and leaves the stroke open.
    file.U8(0x81 | (colour << 1));
    for (std::size_t index = 0; index < points.size(); ++index) {
        if (index + 1 == points.size()) {
            file.U8(0x80);
        }
        DhwPoint(file, static_cast<unsigned>(points[index].first), static_cast<unsigned>(points[index].second));
    }
    return file;
}

// .dnd
inline DeviceFileBytes DndHeader(unsigned pages)
{
    return DeviceFileBytes().Text("ACECAD_DIGIMEMO_LIBRARY_________").U32LE(1).U16LE(pages);
}
inline DeviceFileBytes& DndPage(DeviceFileBytes& file, unsigned paper, unsigned orientation, unsigned records)
{
    return file.U8({paper, orientation, 0}).Zeros(14).U16LE(records);
}
inline DeviceFileBytes& DndStroke(DeviceFileBytes& file, unsigned red, unsigned green, unsigned blue, unsigned width,
                                  unsigned kind, const std::vector<XY>& points)
{
    file.U8({2, red, green, blue, 0, width, kind, 0, 0}).U16LE(static_cast<unsigned>(points.size()));
    for (const auto& [x, y] : points) {
        file.U16LE(static_cast<unsigned>(x)).U16LE(static_cast<unsigned>(y));
    }
    return file;
}

// .dnt: the stroke data follows the header at offset 46.
inline DeviceFileBytes DntHeader(unsigned resolution, std::uint32_t width, std::uint32_t height,
                                 unsigned orientation)
{
    // The fields total 46 bytes, the closing offset included, so adding or resizing one means
    // changing that 46 too.
    return DeviceFileBytes()
        .Text("UEDY")
        .Zeros(8)
        .U16LE(1)
        .U16LE(0)
        .Zeros(6)
        .U16LE(resolution)
        .U32LE(width)
        .U32LE(height)
        .Zeros(2)
        .U8(orientation)
        .Zeros(9)
        .U16LE(46);
}
inline DeviceFileBytes& DntPoint(DeviceFileBytes& file, unsigned type, unsigned x, unsigned y)
{
    // Bits 0 to 6, 7 to 13 and 14 to 15 are stored apart, with the top two of x and y sharing a
    // byte: 900 is 4, 7 and 0, and 0xffff is 0x7f, 0x7f and 3.
    return file.U8({type, x & 0x7f, (x >> 7) & 0x7f, y & 0x7f, (y >> 7) & 0x7f, 0,
                    ((x >> 14) & 3) | (((y >> 14) & 3) << 2), 0});
}
// Padded to the eight bytes of a point, so that both kinds of record have one size.
inline DeviceFileBytes& DntPenUp(DeviceFileBytes& file) { return file.U8(0xE0).Zeros(7); }

// .top
inline DeviceFileBytes TopHeader(unsigned height, unsigned width)
{
    // Height comes before width, in the bytes as in the arguments.
    return DeviceFileBytes().Text("WALTOP").Zeros(8).U16LE(height).U16LE(width).Zeros(14);
}
inline DeviceFileBytes& TopRecord(DeviceFileBytes& file, unsigned status, unsigned v, unsigned u)
{
    // A record is six bytes, with v stored before u.
    return file.U8(status).U16LE(v).U16LE(u).U8(0);
}

// .eli
inline DeviceFileBytes& EliReadings(DeviceFileBytes& file, unsigned first, unsigned second)
{
    return file.U8({0x41, 6}).U16BE(first).U16BE(second);
}
inline DeviceFileBytes& EliPosition(DeviceFileBytes& file, int u, int v)
{
    // A negative value ends up as its 16-bit two's complement, so -200 is written as 0xff38.
    return file.U8({0x61, 6}).U16BE(static_cast<unsigned>(u)).U16BE(static_cast<unsigned>(v));
}
inline DeviceFileBytes& EliPenUp(DeviceFileBytes& file, unsigned mark = 0)
{
    // The length 3 counts the two leading bytes; a mark of 0x80 ends the page as well as the
    // stroke.
    return file.U8({0xF1, 3, mark});
}

}  // namespace device_files
