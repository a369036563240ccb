#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

class AnotoBitReader;

// A pen declared in the pen block of a .pgd file.
struct PenRecord {
    std::uint64_t id = 0;
    std::uint32_t colour = 0;  // ARGB
    std::uint8_t width = 0;    // pen units
};

// The decoder of Anoto pen data: the Nokia .pgd container (binary XML in the
// manner of WBXML, with token values of its own), the Anoto .pgc container
// (big-endian records) and the compressed stroke blocks both carry. What it
// finds it reports through the On* operations, which do nothing here.
// Coordinates arrive in eighths of a pen unit.
//
// Faults are reported through the stream: a malformed file sets its fail state
// alone; data that ends too soon sets eof and fail together, and what was
// reported before the end stands.
class AnotoInkSink {
public:
    static constexpr std::uint32_t kFallbackPenColour = 0xff0000a0;
    static constexpr std::uint8_t kFallbackPenWidth = 8;
    // Elements open at once; deeper nesting is malformed (and would otherwise
    // grow the stack with the file).
    static constexpr std::size_t kMaxElementDepth = 64;

    virtual ~AnotoInkSink() = default;

    void ParsePgd(std::istream& in);
    void ParsePgc(std::istream& in);
    // One stroke block (one page), up to and including its end byte.
    void DecodeAnotoStrokes(std::istream& in);

    // The pen of the nearest record id at or below `penId`, as the unsigned
    // difference penId - id counts (so with every id above `penId` it wraps to
    // the largest id); equal ids go to the record listed last. Without records,
    // the fallback pen.
    PenRecord FindPen(std::uint64_t penId) const;

protected:
    virtual void OnVersion(int /*version*/) {}
    virtual void OnDocumentEnd() {}
    // `width8` and `height8` are the page size in eighths of a pen unit.
    virtual void OnPageBegin(int /*pageNumber*/, std::int32_t /*pageColour*/, std::uint8_t /*trailingByte*/,
                             const std::array<std::uint16_t, 4>& /*pageAddress*/, std::int64_t /*width8*/,
                             std::int64_t /*height8*/)
    {
    }
    virtual void OnPageEnd() {}
    virtual void OnStrokeBegin(std::uint64_t /*startTime*/, std::uint64_t /*penId*/, std::uint32_t /*colour*/,
                               std::uint8_t /*width*/)
    {
    }
    virtual void OnStrokeEnd() {}
    // `time` counts from the stroke's first point.
    virtual void OnPoint(std::int32_t /*x*/, std::int32_t /*y*/, std::int32_t /*time*/, std::int32_t /*pressure*/) {}

private:
    // True when the token was the end of the enclosing content (0x01).
    bool ParseToken(std::istream& in);
    void ParseElement(std::istream& in, int token);
    void ParseAttributes(std::istream& in);
    void ParseOpaque(std::istream& in);
    void ParsePenBlock(std::istream& in, std::uint64_t length);
    void ApplyPageAttribute(int attribute, const std::string& value);
    void DecodeStroke(std::istream& in, int header, std::uint64_t& strokeTime, std::uint64_t& penId);
    // The points of one stroke, up to its time step 0.
    void DecodePoints(std::istream& in, AnotoBitReader& bits);
    void ResetContainer();
    void AddPen(const PenRecord& pen);

    std::vector<std::int32_t> tagStack_;
    std::array<std::uint16_t, 4> pageAddress_{};
    std::int32_t pageWidth_ = 700;
    std::int32_t pageHeight_ = 990;
    std::int32_t pageColour_ = -1;
    std::vector<PenRecord> penTable_;
    // The last record of each id, so FindPen stays logarithmic however many
    // pens a file declares.
    std::map<std::uint64_t, std::size_t> lastPenById_;
};
