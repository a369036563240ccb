#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A writer of Anoto pen data for the tests, the fuzz seeds and the benchmark.
// It is kept apart from the reader on purpose: it builds its prefix codes and
// its linear prediction on its own, so a misreading of the format made in one
// place shows up as a mismatch instead of passing on both sides. Values that
// the format cannot carry throw std::invalid_argument.
namespace anoto_encoder {

// How a point after the first gives its position.
enum class CoordinateCoding {
    kAbsolute,    // selector bit 1, then x and y as 16-bit unsigned fields
    kByteDelta,   // selector bit 0, then dx and dy as 8-bit signed fields
    kSmallDelta,  // dx and dy from the small-delta tables (the previous mode code is 0)
};

// How the time step into a point (or the closing step 0) is written.
enum class StepCoding {
    kTable,    // mode code 1 (or 0 before a small delta), then the step table
    kField8,   // mode code 2, then a plain 8-bit field
    kField16,  // mode code 2, then a plain 16-bit field
    kField32,  // mode code 2, then a plain 32-bit field
};

// One point as the reader must decode it: x and y in eighths of a pen unit, the
// time since the stroke's first point (0 for the first point) and the running
// force (the reported pressure is twice it). The coding fields say how the
// point and the step into it are written; the first point is always absolute.
struct EncodedPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int64_t time = 0;
    std::int32_t force = 0;
    CoordinateCoding coordinates = CoordinateCoding::kAbsolute;
    StepCoding step = StepCoding::kTable;
};

// One stroke. The time field (0, 8, 16 or 32 bits) replaces the block's running
// stroke time when it is 32 bits wide and is added to it otherwise; the pen
// field (8, 16, 32 or 64 bits) replaces the running pen id when 64 bits wide
// and is added to it otherwise. `headerLowBits` go into the three bits of the
// header byte that carry no meaning.
struct EncodedStroke {
    int timeFieldBits = 0;
    std::uint32_t timeField = 0;
    int penFieldBits = 8;
    std::uint64_t penField = 0;
    std::uint8_t headerLowBits = 0;
    std::vector<EncodedPoint> points;
    StepCoding endStep = StepCoding::kTable;  // how the closing step 0 is written
};

// One stroke block (one page): two page-number bytes, a label, a byte F, the
// strokes and the end byte.
struct EncodedBlock {
    std::uint8_t pageHigh = 0;
    std::uint8_t pageLow = 1;
    std::string label = "page";
    std::uint8_t trailingByte = 0;
    std::vector<EncodedStroke> strokes;
};

std::string EncodeStrokeBlock(const EncodedBlock& block);
// Only the bit stream of one stroke after its header byte (fields and points).
std::string EncodeStrokeBits(const EncodedStroke& stroke);
std::uint8_t StrokeHeaderByte(const EncodedStroke& stroke);

// A pen of the pen block: id, colour as stored (big-endian), width byte.
struct EncodedPen {
    std::uint64_t id = 0;
    std::uint32_t colour = 0;
    std::uint8_t width = 0;
};

// A page of the binary XML container, with its attributes as text (absent ones
// are not written).
struct PgdPage {
    std::optional<std::string> address;  // such as "1.2.3.4"
    std::optional<std::string> width;    // decimal
    std::optional<std::string> height;   // decimal
    std::optional<std::string> colour;   // hexadecimal
    EncodedBlock block;
};

struct PgdDocument {
    std::uint8_t version = 0x12;
    bool withPenBlock = false;
    std::vector<EncodedPen> pens;
    std::vector<PgdPage> pages;
    // Elements, strings, opaque data and attribute forms that a reader skips,
    // placed before the pen block and inside each page.
    bool withForeignContent = true;
};

std::string EncodePgd(const PgdDocument& document);

// Pieces of the binary XML container, for hand-built files.
std::string PgdPreamble(std::uint8_t version);  // version byte and the 10 skipped bytes
std::string MultiByteLength(std::uint64_t length);
std::string OpaqueToken(const std::string& data);  // 0x03, length, data
std::string PenBlockData(const std::vector<EncodedPen>& pens);

// The big-endian container: format number, header length H (at least 24;
// H - 24 extra header bytes are written), the page count (the number of blocks
// unless given) and one page record per block.
struct PgcDocument {
    std::uint16_t format = 0x0100;
    std::uint16_t headerLength = 24;
    std::optional<std::uint16_t> pageCount;
    std::vector<EncodedBlock> pages;
};

std::string EncodePgc(const PgcDocument& document);

}  // namespace anoto_encoder
