/*
 * Walks two layouts of Anoto pen data and passes what it finds to the sink's callbacks. ParsePgd
 * follows a tree of tokens: ParseToken and ParseElement call each other, and the tag stack tells
 * attributes and opaque data which element they belong to. ParsePgc reads a flat header followed
 * by the strokes of each page. Pen blocks fill a table that FindPen searches, so pens must be read
 * before the strokes that look them up. Errors travel in the stream's state, which the loops
 * check.
 */
#include "ink/formats/AnotoInkSink.h"

#include <charconv>
#include <iterator>
#include <string_view>

#include "ink/formats/AnotoBitReader.h"

namespace {

constexpr int kEndToken = 0x01;
constexpr int kInlineStringToken = 0x02;
constexpr int kOpaqueToken = 0x03;
constexpr int kHasAttributesBit = 0x80;
constexpr int kTagBits = 0x3f;

constexpr std::int32_t kPenBlockTag = 7;
constexpr std::int32_t kPageTag = 9;
constexpr std::int32_t kStrokeBlockTag = 10;

constexpr int kPageAddressAttribute = 5;
constexpr int kPageWidthAttribute = 8;
constexpr int kPageHeightAttribute = 9;
constexpr int kPageColourAttribute = 24;

// The next byte without taking it; -1 at the end.
int PeekByte(std::istream& in)
{
    if (!in.good()) {
        return -1;
    }
    // Looks without consuming and leaves the stream's state alone; the next real read reports the
    // end.
    const std::istream::int_type byte = in.rdbuf()->sgetc();
    if (std::istream::traits_type::eq_int_type(byte, std::istream::traits_type::eof())) {
        return -1;
    }
    return static_cast<int>(std::istream::traits_type::to_char_type(byte)) & 0xff;
}

// A leading number of the text in the given base; trailing text is ignored.
template <typename Number>
bool ParseLeadingNumber(std::string_view text, Number& value, int base = 10)
{
    // from_chars leaves the value untouched on failure, so callers keep what they had. "210mm"
    // yields 210, while a leading space or plus sign fails.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end != text.data();
}

// Four decimal 16-bit numbers, one character between each two ("1.2.3.4").
bool ParsePageAddress(std::string_view text, std::array<std::uint16_t, 4>& address)
{
    std::array<std::uint16_t, 4> parsed{};
    for (std::size_t part = 0; part < parsed.size(); ++part) {
        if (part > 0) {
            if (text.empty()) {
                return false;
            }
            // Whatever character stands here is dropped unchecked as the separator.
            text.remove_prefix(1);
        }
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed[part]);
        if (error != std::errc() || end == text.data()) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    }
    // Stored only once all four parts are read: "1.2.3" or a part above 65535 leaves the old
    // address.
    address = parsed;
    return true;
}

bool ParseHexColour(std::string_view text, std::int32_t& colour)
{
    // from_chars does not know the 0x prefix in base 16: it would read the 0 and stop at the x.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    std::uint32_t value = 0;
    if (!ParseLeadingNumber(text, value, 16)) {
        return false;
    }
    colour = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace

void AnotoInkSink::ResetContainer()
{
    tagStack_.clear();
    penTable_.clear();
    lastPenById_.clear();
}

void AnotoInkSink::AddPen(const PenRecord& pen)
{
    // A repeated id adds another table entry, but the map moves to the newer one, so FindPen
    // returns the last pen read for that id.
    lastPenById_[pen.id] = penTable_.size();
    penTable_.push_back(pen);
}

PenRecord AnotoInkSink::FindPen(std::uint64_t penId) const
{
    if (lastPenById_.empty()) {
        return PenRecord{penId, kFallbackPenColour, kFallbackPenWidth};
    }
    // The smallest penId - id, counted unsigned: the largest id at or below
    // penId, or, when every id is above it, the largest id of all.
    auto above = lastPenById_.upper_bound(penId);
    // With ids 5 and 9, a search for 7 finds 5; a search for 3 finds 9, because 3 - 9 wraps to a
    // smaller number than 3 - 5.
    const auto nearest = above == lastPenById_.begin() ? std::prev(lastPenById_.end()) : std::prev(above);
    return penTable_[nearest->second];
}

void AnotoInkSink::ParsePgd(std::istream& in)
{
    const int version = ReadAnotoByte(in);
    if (version < 0) {
        return;
    }
    // The two hex digits are read as decimal ones: 0x12 becomes 12.
    OnVersion((version / 16) * 10 + version % 16);
    SkipAnotoBytes(in, 10);
    ResetContainer();
    // One token is enough, since a root element takes in its nested content by recursion.
    // OnDocumentEnd follows even when parsing stopped on an error.
    if (in.good()) {
        ParseToken(in);
    }
    OnDocumentEnd();
}

// Returns true only for the end token that closes the current element. The end of the data returns
// false, so the caller's loop must also test the stream.
bool AnotoInkSink::ParseToken(std::istream& in)
{
    const int token = ReadAnotoByte(in);
    switch (token) {
    case -1:
        return false;
    case kEndToken:
        return true;
    case kInlineStringToken:
        SkipAnotoString(in);
        return false;
    case kOpaqueToken:
        ParseOpaque(in);
        return false;
    default:
        ParseElement(in, token);
        return false;
    }
}

void AnotoInkSink::ParseElement(std::istream& in, int token)
{
    // Bounds the recursion, as nesting depth is dictated by the data.
    if (tagStack_.size() >= kMaxElementDepth) {
        SetAnotoMalformed(in);
        return;
    }
    // Drops the two flag bits: 0x8a leaves 10, the stroke block tag, with attributes to follow.
    tagStack_.push_back(token & kTagBits);
    if ((token & kHasAttributesBit) != 0) {
        ParseAttributes(in);
    }
    // The 0x40 bit (content follows) is not consulted: content always follows.
    while (in.good() && !ParseToken(in)) {
    }
    // Reached after a failed read as well, so pushes and pops stay paired.
    tagStack_.pop_back();
}

void AnotoInkSink::ParseAttributes(std::istream& in)
{
    const bool onPage = !tagStack_.empty() && tagStack_.back() == kPageTag;
    while (in.good()) {
        const int attribute = ReadAnotoByte(in);
        if (attribute < 0 || attribute == kEndToken) {
            return;
        }
        // A value token is optional: any other byte starts the next attribute.
        const int valueToken = PeekByte(in);
        if (valueToken == kInlineStringToken) {
            ReadAnotoByte(in);
            if (onPage) {
                const std::string value = ReadAnotoString(in);
                // A value cut off by the end of the data is not applied.
                if (in.good()) {
                    ApplyPageAttribute(attribute, value);
                }
            } else {
                SkipAnotoString(in);
            }
        } else if (valueToken == kOpaqueToken) {
            ReadAnotoByte(in);
            SkipAnotoBytes(in, ReadAnotoMultiByteLength(in));
        }
    }
}

void AnotoInkSink::ApplyPageAttribute(int attribute, const std::string& value)
{
    switch (attribute) {
    case kPageAddressAttribute:
        ParsePageAddress(value, pageAddress_);
        return;
    case kPageWidthAttribute:
        ParseLeadingNumber(value, pageWidth_);
        return;
    case kPageHeightAttribute:
        ParseLeadingNumber(value, pageHeight_);
        return;
    case kPageColourAttribute:
        ParseHexColour(value, pageColour_);
        return;
    default:
        return;
    }
}

void AnotoInkSink::ParseOpaque(std::istream& in)
{
    const std::uint64_t length = ReadAnotoMultiByteLength(in);
    if (!in.good()) {
        return;
    }
    // Opaque data outside an element gets -1, which matches no block tag and is skipped.
    const std::int32_t tag = tagStack_.empty() ? -1 : tagStack_.back();
    if (tag == kPenBlockTag) {
        ParsePenBlock(in, length);
    } else if (tag == kStrokeBlockTag) {
        // The block ends at its own end byte; its length is not needed.
        DecodeAnotoStrokes(in);
    } else {
        SkipAnotoBytes(in, length);
    }
}

void AnotoInkSink::ParsePenBlock(std::istream& in, std::uint64_t length)
{
    constexpr std::uint64_t kPreambleBytes = 19;
    constexpr std::uint64_t kFrameBytes = 20;  // the preamble and the end byte
    constexpr std::uint64_t kRecordBytes = 14;
    constexpr int kEndByte = 0x80;

    SkipAnotoBytes(in, kPreambleBytes);
    // The count only bounds the loop; the end of the data stops it sooner.
    const std::uint64_t records = length < kFrameBytes ? 0 : (length - kFrameBytes) / kRecordBytes;
    for (std::uint64_t i = 0; i < records && in.good(); ++i) {
        PenRecord pen;
        pen.id = ReadAnotoBigEndian(in, 8);
        pen.colour = static_cast<std::uint32_t>(ReadAnotoBigEndian(in, 4));
        // A colour with a zero top byte is made opaque: 0x00112233 becomes 0xff112233.
        if ((pen.colour >> 24) == 0) {
            pen.colour |= 0xff000000u;
        }
        // One byte between colour and width is dropped; with it the record makes up 8 + 4 + 1 + 1
        // = 14 bytes.
        ReadAnotoByte(in);
        pen.width = static_cast<std::uint8_t>(ReadAnotoByte(in));
        // At the end of the data the reads return 0 or -1, and the width would become 255; this
        // check keeps such a partial pen out of the table.
        if (in.good()) {
            AddPen(pen);
        }
    }
    const int end = ReadAnotoByte(in);
    // A wrong end byte sets the fail state alone, while a missing one has already set eof as well.
    if (end >= 0 && end != kEndByte) {
        SetAnotoMalformed(in);
    }
}

void AnotoInkSink::ParsePgc(std::istream& in)
{
    constexpr std::uint64_t kLastFormat = 511;
    constexpr std::uint64_t kFixedHeaderBytes = 24;

    ResetContainer();
    const std::uint64_t format = ReadAnotoBigEndian(in, 2);
    if (!in.good()) {
        return;
    }
    if (format > kLastFormat) {
        SetAnotoMalformed(in);
        return;
    }
    const std::uint64_t headerLength = ReadAnotoBigEndian(in, 2);
    if (!in.good()) {
        return;
    }
    // Guards the subtraction below, which would wrap for a shorter header.
    if (headerLength < kFixedHeaderBytes) {
        SetAnotoMalformed(in);
        return;
    }
    SkipAnotoBytes(in, 8 + 2 + 8);
    const std::uint64_t pageCount = ReadAnotoBigEndian(in, 2);
    SkipAnotoBytes(in, 2);
    // Passes any header extension: a header length of 30 skips 6 more bytes.
    SkipAnotoBytes(in, headerLength - kFixedHeaderBytes);
    if (!in.good()) {
        return;
    }
    // Comes only after the whole header was read, so a truncated header triggers neither this
    // callback nor OnDocumentEnd.
    OnVersion(0);
    for (std::uint64_t page = 0; page < pageCount && in.good(); ++page) {
        SkipAnotoBytes(in, 8 + 4 + 1 + 2);
        // Pages follow one another without a stored length, so the next page is read from wherever
        // this decoding leaves the stream.
        DecodeAnotoStrokes(in);
    }
    OnDocumentEnd();
}
