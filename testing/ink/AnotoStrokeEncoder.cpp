/*
 * Writes pen stroke data in a packed bit format, together with two file layouts that carry it, as
 * input for a reader under test. EncodeStrokeBits packs one stroke through BitWriter and the
 * prefix code tables; EncodeStrokeBlock joins the strokes of a page, and both EncodePgd and
 * EncodePgc wrap such blocks. The caller chooses how each point and time step is coded, and a
 * choice that cannot represent the value throws std::invalid_argument instead of being replaced by
 * another coding. The tables are built on first use and then shared.
 */
#include "testing/ink/AnotoStrokeEncoder.h"

#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace anoto_encoder {
namespace {

// A prefix code: symbol to (code bits, length).
using CodeTable = std::map<std::int32_t, std::pair<std::uint32_t, int>>;

// Parses a table written as "length: symbols; length: symbols", where a symbol
// is a number or a run "a to b", and assigns the canonical codes: in order of
// increasing length, one length counting up by one, the first code of a longer
// length being the next code shifted left.
CodeTable CanonicalTable(const std::string& text)
{
    // Kept in the order written, because within one length the codes are given out in that order;
    // swapping two symbols in a table text swaps their codes.
    std::vector<std::pair<int, std::int32_t>> lengthsAndSymbols;
    std::istringstream groups(text);
    std::string group;
    while (std::getline(groups, group, ';')) {
        const std::size_t colon = group.find(':');
        const int length = std::stoi(group.substr(0, colon));
        std::istringstream items(group.substr(colon + 1));
        std::string item;
        while (std::getline(items, item, ',')) {
            // The search includes the spaces, so a minus sign is no obstacle: "-9 to -1" adds nine
            // symbols. stoi skips the blank left after a comma or colon.
            const std::size_t to = item.find(" to ");
            if (to == std::string::npos) {
                lengthsAndSymbols.emplace_back(length, std::stoi(item));
                continue;
            }
            const std::int32_t first = std::stoi(item.substr(0, to));
            const std::int32_t last = std::stoi(item.substr(to + 4));
            for (std::int32_t value = first; value <= last; ++value) {
                lengthsAndSymbols.emplace_back(length, value);
            }
        }
    }
    CodeTable table;
    std::uint32_t code = 0;
    int currentLength = 0;
    for (const auto& [length, symbol] : lengthsAndSymbols) {
        // A shorter length after a longer one would make the shift below negative.
        if (length < currentLength) {
            throw std::invalid_argument("table lengths must increase");
        }
        // For "1: 0; 2: 1, 2" symbol 0 gets 0, the counter goes to 1 and is shifted to 2, so
        // symbol 1 gets 10 and symbol 2 gets 11 in binary.
        code <<= (length - currentLength);
        currentLength = length;
        // Too many symbols for a length: in "1: 0, 1, 2" the third code would be 2, which does not
        // fit in one bit.
        if (code >= (1u << length)) {
            throw std::invalid_argument("table overflows its lengths");
        }
        if (!table.emplace(symbol, std::make_pair(code, length)).second) {
            throw std::invalid_argument("symbol listed twice");
        }
        ++code;
    }
    return table;
}

// The step table's longest codes are "the remaining values of 33 to 127".
std::string StepTableText()
{
    const std::string listed =
        "1: 1; 2: 2; 4: 0, 3, 4; 6: 5, 6; 7: 7, 8; 8: 9; 9: 10, 11; 10: 12, 13, 14; 11: 15; "
        "12: 16, 17, 18, 19, 21, 22; 13: 20, 23, 24, 25, 26, 27; "
        "14: 28, 29, 30, 31, 32, 35, 36, 37, 40; "
        "15: 38, 39, 41, 44, 45, 48, 50, 53, 59, 60, 67, 73, 82, 91, 98, 99, 102";
    std::set<int> used;
    // The listed part is parsed once just to learn which values it uses; StepTable parses the
    // completed text again.
    for (const auto& [symbol, code] : CanonicalTable(listed)) {
        used.insert(symbol);
    }
    std::string text = listed + "; 16: ";
    bool first = true;
    // The listed part holds all of 0 to 32, so this completes the table for 0 to 127. The added
    // group starts "33, 34, 42", as 35 to 41 are listed.
    for (int value = 33; value <= 127; ++value) {
        if (used.count(value) == 0) {
            text += (first ? "" : ", ") + std::to_string(value);
            first = false;
        }
    }
    return text;
}

// The codes are 0, 10 and 11. Mode 0 is a table step with a small delta next, mode 1 a table step
// with another coding next, and mode 2 a step in a plain field, as WriteStep uses them.
const CodeTable& ModeTable()
{
    static const CodeTable table = CanonicalTable("1: 0; 2: 1, 2");
    return table;
}
// The symbol is the field's width in bytes less one: 0 for 8 bits, 1 for 16 and 3 for 32.
const CodeTable& FieldWidthTable()
{
    static const CodeTable table = CanonicalTable("1: 0; 2: 1, 3");
    return table;
}
// One bit before a point that is not a small delta: 1 for absolute coordinates, 0 for byte deltas.
const CodeTable& SelectorTable()
{
    static const CodeTable table = CanonicalTable("1: 0, 1");
    return table;
}
const CodeTable& StepTable()
{
    static const CodeTable table = CanonicalTable(StepTableText());
    return table;
}
// Codes of 4 to 10 bits for deltas from -57 to 55, with gaps: 48 has none, for example, and
// WriteCode throws for it. Such a point needs another coordinate coding.
const CodeTable& SmallDxTable()
{
    static const CodeTable table = CanonicalTable(
        "4: 3, 4, 5; 5: 0, 1, 2, 6, 7, 8, 9, -8, -7, -6, -5, -4, -3, -2, -1; "
        "6: 10, 11, 12, 13, -13, -12, -11, -10, -9; 7: 14, 15, 16, 17, 18, 19, -18, -17, -16, -15, -14; "
        "8: 20, 21, 22, 23, 24, 26, -25, -24, -23, -22, -21, -20, -19; "
        "9: 25, 27, 28, 29, 30, 31, 32, 33, 34, 36, 38, -36, -34, -33, -32, -31, -30, -29, -28, -27, -26; "
        "10: 35, 37, 39, 40, 41, 42, 43, 44, 45, 46, 47, 49, 55, -57, -50, -47, -46, -44, -43, -42, -41, "
        "-40, -39, -38, -37, -35");
    return table;
}
// Wider than the table for dx, from -75 to 85, and also with gaps near its ends.
const CodeTable& SmallDyTable()
{
    static const CodeTable table = CanonicalTable(
        "5: 0 to 8, -9 to -1; 6: 9 to 13, -14 to -10; 7: 14 to 20, -20 to -15; 8: 21 to 31, -27 to -21; "
        "9: 32 to 46, 49, -45, -44, -43, -40 to -28; "
        "10: 47, 48, 50 to 64, 66, 67, 68, 69, 71, 72, 73, 78, 85, -75, -69, -64, -62 to -46, -42, -41");
    return table;
}
// Has a code for each force from 0 to 63, the range EncodeStrokeBits requires of the first point.
// Force 0 costs a single bit.
const CodeTable& FirstForceTable()
{
    static const CodeTable table = CanonicalTable(
        "1: 0; 6: 1, 4, 7, 9, 10, 11, 13, 15, 17, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30; "
        "7: 2, 3, 5, 6, 8, 12, 14, 16, 18, 19, 29, 31, 32, 33, 34, 35, 36, 49, 52; "
        "8: 37, 45, 46, 47, 48, 50, 51, 53, 54; 9: 38, 39, 40, 41, 44, 55, 56; 10: 43, 57, 58; "
        "11: 42, 59, 60, 61, 62, 63");
    return table;
}
// Covers -64 to 63 without gaps, which includes each change between two forces of 0 to 63. An
// unchanged force takes one bit.
const CodeTable& ForceStepTable()
{
    static const CodeTable table = CanonicalTable(
        "1: 0; 3: 1; 4: -1; 5: 2, -2; 6: 3, -3; 7: 4, 52, 53, -4; "
        "8: 5, 6, 49, 50, 51, 54, 55, -17, -16, -15, -14, -13, -12, -7, -6, -5; "
        "9: 7 to 13, 30, 31, 36 to 41, 46, 48, 56, 57, -56 to -49, -40, -38, -21 to -18, -11 to -8; "
        "10: 14 to 29, 32 to 35, 42 to 45, 47, 58, -57, -48 to -41, -39, -37 to -31, -29 to -22; "
        "11: -59, -58, -30; 12: 59, -64; 13: 60 to 63, -63 to -60");
    return table;
}

// Most significant bit first; the last byte is padded with zero bits.
class BitWriter {
public:
    // Takes the low bits of the value and ignores those above, so callers check ranges beforehand.
    // Zero bits writes nothing.
    void Write(std::uint64_t value, int bits)
    {
        for (int bit = bits - 1; bit >= 0; --bit) {
            current_ = static_cast<std::uint8_t>((current_ << 1) | ((value >> bit) & 1u));
            if (++filled_ == 8) {
                bytes_.push_back(static_cast<char>(current_));
                current_ = 0;
                filled_ = 0;
            }
        }
    }

    void WriteCode(const CodeTable& table, std::int64_t symbol, const char* what)
    {
        const auto found = table.find(static_cast<std::int32_t>(symbol));
        // The lookup uses the symbol cut to 32 bits, so the range has to be checked as well:
        // 4294967296 would otherwise be found as symbol 0.
        if (symbol < INT32_MIN || symbol > INT32_MAX || found == table.end()) {
            throw std::invalid_argument(std::string("no code for ") + what + " " + std::to_string(symbol));
        }
        Write(found->second.first, found->second.second);
    }

    std::string Finish()
    {
        if (filled_ > 0) {
            // Moves the bits to the top of the byte: a remaining 101 becomes 10100000.
            bytes_.push_back(static_cast<char>(current_ << (8 - filled_)));
            current_ = 0;
            filled_ = 0;
        }
        // Hands the buffer over, so a writer serves for one stroke and is not used afterwards.
        return std::move(bytes_);
    }

private:
    std::string bytes_;
    std::uint8_t current_ = 0;
    int filled_ = 0;
};

// The selector is the position in the list of widths: 16 among 0, 8, 16, 32 gives 2. Other widths
// have no place in the header byte and throw.
int WidthSelector(int bits, const int (&widths)[4], const char* what)
{
    for (int selector = 0; selector < 4; ++selector) {
        if (widths[selector] == bits) {
            return selector;
        }
    }
    throw std::invalid_argument(std::string("bad field width for ") + what);
}

// Both bounds are included.
void RequireRange(std::int64_t value, std::int64_t low, std::int64_t high, const char* what)
{
    if (value < low || value > high) {
        throw std::invalid_argument(std::string(what) + " out of range: " + std::to_string(value));
    }
}

// The mode code and time step written after a point, given how the next point
// (or the end) is written.
void WriteStep(BitWriter& bits, std::int64_t step, StepCoding coding, bool nextIsSmallDelta)
{
    // Only mode 0 announces a small delta, and that mode carries a table step. After a field step
    // the stream has no way to say that one follows.
    if (nextIsSmallDelta && coding != StepCoding::kTable) {
        throw std::invalid_argument("a small delta follows a table step only");
    }
    switch (coding) {
    case StepCoding::kTable:
        bits.WriteCode(ModeTable(), nextIsSmallDelta ? 0 : 1, "mode");
        bits.WriteCode(StepTable(), step, "step");
        return;
    case StepCoding::kField8:
        RequireRange(step, 0, 0xff, "8-bit step");
        bits.WriteCode(ModeTable(), 2, "mode");
        bits.WriteCode(FieldWidthTable(), 0, "field width");
        bits.Write(static_cast<std::uint64_t>(step), 8);
        return;
    // A step of 300 is written as 11 for the mode, 10 for the width and then 0x012c in 16 bits.
    case StepCoding::kField16:
        RequireRange(step, 0, 0xffff, "16-bit step");
        bits.WriteCode(ModeTable(), 2, "mode");
        bits.WriteCode(FieldWidthTable(), 1, "field width");
        bits.Write(static_cast<std::uint64_t>(step), 16);
        return;
    case StepCoding::kField32:
        RequireRange(step, 0, 0xffffffffLL, "32-bit step");
        bits.WriteCode(ModeTable(), 2, "mode");
        bits.WriteCode(FieldWidthTable(), 3, "field width");
        bits.Write(static_cast<std::uint64_t>(step), 32);
        return;
    }
}

// The position the reader predicts for point i before adding the delta: the
// previous point at index 1, the linear extrapolation of the two previous
// points from index 2 on.
std::int64_t Predicted(std::int64_t before, std::int64_t previous, std::int64_t beforeTime,
                       std::int64_t previousTime, std::int64_t time, std::size_t index)
{
    if (index == 1) {
        return previous;
    }
    // The times divide below. EncodeStrokeBits has already refused equal times by the point where
    // it predicts from two points.
    if (previousTime == beforeTime) {
        throw std::invalid_argument("a prediction needs two different times");
    }
    // Speed in 256ths of a unit per time unit: from 100 at time 0 and 103 at time 2 it is 384,
    // which predicts 106 for time 4.
    const std::int64_t slope = ((previous - before) * 256) / (previousTime - beforeTime);
    // The division cuts toward zero and the shift rounds down, and both affect the delta. From 0
    // at time 0 and 1 at time 3 the slope is 85, and for time 6 255 >> 8 is 0, so the prediction
    // is 1 and not 2.
    return previous + ((slope * (time - previousTime)) >> 8);
}

void WriteAbsolute(BitWriter& bits, const EncodedPoint& point)
{
    RequireRange(point.x, 0, 0xffff, "absolute x");
    RequireRange(point.y, 0, 0xffff, "absolute y");
    bits.Write(static_cast<std::uint64_t>(point.x), 16);
    bits.Write(static_cast<std::uint64_t>(point.y), 16);
}

}  // namespace

// Bits 5 and 6 select the time field's width, bits 3 and 4 the pen field's, and the low three pass
// through: widths 16 and 64 with low bits 0 give 0x58. The top bit stays clear, which keeps the
// byte apart from the 0x80 that ends a block.
std::uint8_t StrokeHeaderByte(const EncodedStroke& stroke)
{
    const int timeSelector = WidthSelector(stroke.timeFieldBits, {0, 8, 16, 32}, "time");
    const int penSelector = WidthSelector(stroke.penFieldBits, {8, 16, 32, 64}, "pen");
    return static_cast<std::uint8_t>((timeSelector << 5) | (penSelector << 3) | (stroke.headerLowBits & 0x07));
}

// Lays out the time field, the pen field and then the points. Each point is its coordinates and
// force followed by a mode and a time step; that mode already says how the next point is written,
// so the loop looks one point ahead.
std::string EncodeStrokeBits(const EncodedStroke& stroke)
{
    if (stroke.points.empty()) {
        throw std::invalid_argument("a stroke has at least one point");
    }
    BitWriter bits;
    if (stroke.timeFieldBits > 0) {
        bits.Write(stroke.timeField, stroke.timeFieldBits);
    }
    // A 64-bit pen field is its high half, then its low half: the same bits
    // most significant first.
    bits.Write(stroke.penField, stroke.penFieldBits);

    const std::vector<EncodedPoint>& points = stroke.points;
    if (points.front().time != 0) {
        throw std::invalid_argument("the first point is at time 0");
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const EncodedPoint& point = points[i];
        if (i == 0) {
            WriteAbsolute(bits, point);
            RequireRange(point.force, 0, 63, "first force");
            bits.WriteCode(FirstForceTable(), point.force, "first force");
        } else {
            const EncodedPoint& previous = points[i - 1];
            // At index 1 there is no point before the previous one; the first stands in, and
            // Predicted ignores it there.
            const EncodedPoint& before = points[i >= 2 ? i - 2 : 0];
            if (point.coordinates == CoordinateCoding::kAbsolute) {
                bits.WriteCode(SelectorTable(), 1, "selector");
                WriteAbsolute(bits, point);
            } else {
                // Deltas are taken from the predicted position, so a pen moving evenly gives
                // values near 0, which have the short codes.
                const std::int64_t dx =
                    point.x - Predicted(before.x, previous.x, before.time, previous.time, point.time, i);
                const std::int64_t dy =
                    point.y - Predicted(before.y, previous.y, before.time, previous.time, point.time, i);
                // No selector here: the mode written after the previous point has announced the
                // small delta.
                if (point.coordinates == CoordinateCoding::kSmallDelta) {
                    bits.WriteCode(SmallDxTable(), dx, "small dx");
                    bits.WriteCode(SmallDyTable(), dy, "small dy");
                } else {
                    RequireRange(dx, -128, 127, "byte dx");
                    RequireRange(dy, -128, 127, "byte dy");
                    bits.WriteCode(SelectorTable(), 0, "selector");
                    // Two's complement in one byte: -3 is written as 0xfd.
                    bits.Write(static_cast<std::uint64_t>(dx) & 0xffu, 8);
                    bits.Write(static_cast<std::uint64_t>(dy) & 0xffu, 8);
                }
            }
            bits.WriteCode(ForceStepTable(), static_cast<std::int64_t>(point.force) - previous.force, "force step");
        }
        if (i + 1 < points.size()) {
            const EncodedPoint& next = points[i + 1];
            const std::int64_t step = next.time - point.time;
            // A zero step would read as the end of the stroke, which is written below as step 0.
            if (step <= 0) {
                throw std::invalid_argument("times must increase within a stroke");
            }
            // The coding is taken from the next point, since each point describes the step that
            // leads to it.
            WriteStep(bits, step, next.step, next.coordinates == CoordinateCoding::kSmallDelta);
        } else {
            // The last point also gets a step, always 0, in the coding the stroke asks for.
            // Nothing follows it, so it cannot announce a small delta.
            WriteStep(bits, 0, stroke.endStep, false);
        }
    }
    return bits.Finish();
}

std::string EncodeStrokeBlock(const EncodedBlock& block)
{
    std::string bytes;
    bytes.push_back(static_cast<char>(block.pageHigh));
    bytes.push_back(static_cast<char>(block.pageLow));
    // A zero inside the label would end it early and shift everything after it.
    if (block.label.find('\0') != std::string::npos) {
        throw std::invalid_argument("the label is zero-terminated");
    }
    bytes += block.label;
    bytes.push_back('\0');
    bytes.push_back(static_cast<char>(block.trailingByte));
    for (const EncodedStroke& stroke : block.strokes) {
        bytes.push_back(static_cast<char>(StrokeHeaderByte(stroke)));
        // Each stroke is padded to a whole byte by Finish, so the next header starts on a byte
        // boundary.
        bytes += EncodeStrokeBits(stroke);
    }
    // Stands where another stroke header could, and no header has the top bit set, so it closes
    // the list unmistakably.
    bytes.push_back(static_cast<char>(0x80));
    return bytes;
}

std::string PgdPreamble(std::uint8_t version)
{
    std::string bytes(1, static_cast<char>(version));
    bytes += std::string(10, '\x5a');
    return bytes;
}

// Seven bits per byte, highest group first, with the top bit set on all but the last: 300 splits
// into 2 and 44 and becomes 82 2c in hex. The loop runs at least once, so length 0 is one zero
// byte.
std::string MultiByteLength(std::uint64_t length)
{
    std::string groups;
    do {
        groups.insert(groups.begin(), static_cast<char>(length & 0x7f));
        length >>= 7;
    } while (length != 0);
    for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
        groups[i] = static_cast<char>(groups[i] | 0x80);
    }
    return groups;
}

// The length counts the data alone, not the token byte or itself. Data may therefore hold any
// byte, those used as markers included.
std::string OpaqueToken(const std::string& data) { return "\x03" + MultiByteLength(data.size()) + data; }

// After 19 bytes of one value come 14 bytes per pen: 8 of id, 4 of colour, a constant one and the
// width. Both numbers go high byte first, and 0x80 ends the list.
std::string PenBlockData(const std::vector<EncodedPen>& pens)
{
    std::string data(19, '\x11');
    for (const EncodedPen& pen : pens) {
        for (int shift = 56; shift >= 0; shift -= 8) {
            data.push_back(static_cast<char>((pen.id >> shift) & 0xff));
        }
        for (int shift = 24; shift >= 0; shift -= 8) {
            data.push_back(static_cast<char>((pen.colour >> shift) & 0xff));
        }
        data.push_back('\x22');
        data.push_back(static_cast<char>(pen.width));
    }
    data.push_back(static_cast<char>(0x80));
    return data;
}

namespace {

// Closes an attribute list as well as an element, so an element with attributes needs two of them.
constexpr char kEnd = 0x01;
constexpr char kInlineString = 0x02;
// Set on a tag byte when an attribute list follows: the page tag 0x09 is written as 0x89.
constexpr char kWithAttributes = static_cast<char>(0x80);

// Ends at the first zero byte, so the text must not contain one.
std::string InlineString(const std::string& text) { return kInlineString + text + '\0'; }

std::string Attribute(char number, const std::optional<std::string>& value)
{
    // An unset value leaves out the attribute's number too, while an empty string is still written
    // as an attribute.
    return value ? std::string(1, number) + InlineString(*value) : std::string();
}

// An element of a tag the reader does not use, holding a string, opaque data
// and an empty element, with attributes of every value form.
std::string ForeignElement()
{
    std::string bytes;
    bytes += static_cast<char>(kWithAttributes | 0x40 | 0x0c);  // 0x40 means nothing
    bytes += "\x05" + InlineString("9.9.9.9");
    // The data repeats the bytes used as markers, so a reader that scans for an end instead of
    // counting the length loses its place.
    bytes += "\x06" + OpaqueToken(std::string("\x03\x01\x80", 3));
    bytes += "\x08";  // no value: the next byte starts the next attribute
    bytes += kEnd;
    bytes += InlineString("skipped");
    bytes += OpaqueToken(std::string("\x01\x02\x03\x0a\x80", 5));
    bytes += "\x0d";  // an empty element
    // Closes the empty element; the one after it closes the foreign element itself.
    bytes += kEnd;
    bytes += kEnd;
    return bytes;
}

}  // namespace

// Nests the optional foreign element, the optional pen block and the pages in one root element.
// Each page holds its attributes and one element with its stroke block as opaque data.
std::string EncodePgd(const PgdDocument& document)
{
    std::string bytes = PgdPreamble(document.version);
    bytes += '\x05';  // the root element, no attributes
    if (document.withForeignContent) {
        bytes += ForeignElement();
    }
    if (document.withPenBlock) {
        bytes += '\x07';
        bytes += OpaqueToken(PenBlockData(document.pens));
        bytes += kEnd;
    }
    for (const PgdPage& page : document.pages) {
        // The attribute flag is set even when none of the page's values are, so the end byte after
        // the attributes is written in any case.
        bytes += static_cast<char>(kWithAttributes | 0x09);
        if (document.withForeignContent) {
            bytes += "\x11" + OpaqueToken("zz");  // an attribute the page does not use
            bytes += "\x12";                      // an attribute without a value
        }
        bytes += Attribute('\x05', page.address);
        bytes += Attribute('\x08', page.width);
        bytes += Attribute('\x09', page.height);
        bytes += Attribute('\x18', page.colour);
        bytes += kEnd;
        if (document.withForeignContent) {
            bytes += ForeignElement();
        }
        bytes += '\x0a';
        bytes += OpaqueToken(EncodeStrokeBlock(page.block));
        // Closes the stroke block; the next one closes the page.
        bytes += kEnd;
        bytes += kEnd;
    }
    bytes += kEnd;
    return bytes;
}

namespace {

void PutBigEndian16(std::string& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<char>(value >> 8));
    bytes.push_back(static_cast<char>(value & 0xff));
}

}  // namespace

// Puts a header of big-endian numbers and constant bytes before the pages, each of which has 15
// constant bytes and then the same stroke block as in EncodePgd.
std::string EncodePgc(const PgcDocument& document)
{
    // A smaller length would make the unsigned subtraction for the extra bytes wrap to a huge
    // size.
    if (document.headerLength < 24) {
        throw std::invalid_argument("a header is at least 24 bytes");
    }
    std::string bytes;
    PutBigEndian16(bytes, document.format);
    PutBigEndian16(bytes, document.headerLength);
    bytes += std::string(8, '\x44');
    bytes += std::string(2, '\x45');
    bytes += std::string(8, '\x46');
    // A count given by the caller wins over the real one, so a file can announce more or fewer
    // pages than it holds.
    PutBigEndian16(bytes, document.pageCount.value_or(static_cast<std::uint16_t>(document.pages.size())));
    bytes += std::string(2, '\x47');
    bytes += std::string(document.headerLength - 24u, '\x48');
    for (const EncodedBlock& block : document.pages) {
        bytes += std::string(8 + 4 + 1, '\x49');
        PutBigEndian16(bytes, 0x4a4a);
        bytes += EncodeStrokeBlock(block);
    }
    return bytes;
}

}  // namespace anoto_encoder
