// The compressed stroke blocks of Anoto pen data.

#include <cstdint>
#include <limits>
#include <string>

#include "ink/NumericConversions.h"
#include "ink/formats/AnotoBitReader.h"
#include "ink/formats/AnotoInkSink.h"

namespace {

constexpr int kBlockEndBit = 0x80;
constexpr int kTimeFieldWidths[4] = {0, 8, 16, 32};
constexpr int kPenFieldWidths[4] = {8, 16, 32, 64};

// Mode codes after a point.
constexpr std::int32_t kSmallDeltaNext = 0;
constexpr std::int32_t kFieldStep = 2;
constexpr std::int32_t kAbsoluteSelector = 1;

std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) == (b < 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return product;
}

// The width of a plain time-step field from its table E symbol.
int StepFieldWidth(std::int32_t symbol)
{
    switch (symbol) {
    case 0:
        return 8;
    case 1:
        return 16;
    default:
        return 32;
    }
}

// A coordinate and its time, as the prediction needs them.
struct Sample {
    std::int32_t position = 0;
    std::int32_t time = -1;
};

// The previous point extrapolated along the line from the one before it to
// `time`, in fixed point with 8 fraction bits. The slope stays below 2^41;
// only hostile times make the product leave 64 bits, and then it saturates.
std::int64_t Predicted(const Sample& before, const Sample& previous, std::int32_t time)
{
    const std::int64_t slope = ((static_cast<std::int64_t>(previous.position) - before.position) * 256) /
                               (static_cast<std::int64_t>(previous.time) - before.time);
    const std::int64_t travelled = SaturatingProduct(slope, static_cast<std::int64_t>(time) - previous.time);
    return static_cast<std::int64_t>(previous.position) + (travelled >> 8);
}

}  // namespace

void AnotoInkSink::DecodeAnotoStrokes(std::istream& in)
{
    const int pageHigh = ReadAnotoByte(in);
    const int pageLow = ReadAnotoByte(in);
    SkipAnotoString(in);  // a label the system does not keep
    const int trailingByte = ReadAnotoByte(in);
    if (!in.good()) {
        return;
    }
    OnPageBegin(pageHigh * 10 + pageLow, pageColour_, static_cast<std::uint8_t>(trailingByte), pageAddress_,
                static_cast<std::int64_t>(pageWidth_) * 8, static_cast<std::int64_t>(pageHeight_) * 8);

    // Both run through one block and start again with the next.
    std::uint64_t strokeTime = 0;
    std::uint64_t penId = 0;
    while (in.good()) {
        const int header = ReadAnotoByte(in);
        if (header < 0 || (header & kBlockEndBit) != 0) {
            break;
        }
        DecodeStroke(in, header, strokeTime, penId);
    }
    OnPageEnd();
}

void AnotoInkSink::DecodeStroke(std::istream& in, int header, std::uint64_t& strokeTime, std::uint64_t& penId)
{
    // Each stroke starts on a byte boundary; the bits left in its last byte
    // go with the reader.
    AnotoBitReader bits(in);
    const int timeWidth = kTimeFieldWidths[(header >> 5) & 3];
    const std::uint32_t timeField = timeWidth > 0 ? bits.ReadField(timeWidth) : 0;
    const int penWidth = kPenFieldWidths[(header >> 3) & 3];
    std::uint64_t penField = 0;
    if (penWidth == 64) {
        const std::uint64_t high = bits.ReadField(32);
        penField = (high << 32) | bits.ReadField(32);
    } else {
        penField = bits.ReadField(penWidth);
    }
    if (!in.good()) {
        return;  // a header cut short begins no stroke
    }
    strokeTime = timeWidth == 32 ? timeField : strokeTime + timeField;
    penId = penWidth == 64 ? penField : penId + penField;

    const PenRecord pen = FindPen(penId);
    OnStrokeBegin(strokeTime, penId, pen.colour, pen.width);
    DecodePoints(in, bits);
    OnStrokeEnd();  // also after a fault, so every begin has its end
}

void AnotoInkSink::DecodePoints(std::istream& in, AnotoBitReader& bits)
{
    const AnotoCodeLookup& modeTable = AnotoLookup(AnotoCodeTable::kD);
    const AnotoCodeLookup& fieldWidthTable = AnotoLookup(AnotoCodeTable::kE);
    const AnotoCodeLookup& selectorTable = AnotoLookup(AnotoCodeTable::kS);
    const AnotoCodeLookup& stepTable = AnotoLookup(AnotoCodeTable::kT);
    const AnotoCodeLookup& smallDxTable = AnotoLookup(AnotoCodeTable::kX);
    const AnotoCodeLookup& smallDyTable = AnotoLookup(AnotoCodeTable::kY);
    const AnotoCodeLookup& firstForceTable = AnotoLookup(AnotoCodeTable::kF0);
    const AnotoCodeLookup& forceStepTable = AnotoLookup(AnotoCodeTable::kF1);
    Sample beforeX;
    Sample beforeY;
    Sample previousX;
    Sample previousY;
    std::int32_t time = 0;
    std::int64_t force = 0;
    bool smallDelta = false;
    for (std::uint64_t index = 0; in.good(); ++index) {
        bool absolute = index == 0;
        std::int32_t dx = 0;
        std::int32_t dy = 0;
        if (!absolute && smallDelta) {
            dx = bits.ReadCode(smallDxTable);
            dy = bits.ReadCode(smallDyTable);
        } else if (!absolute) {
            absolute = bits.ReadCode(selectorTable) == kAbsoluteSelector;
            if (!absolute) {
                dx = static_cast<std::int8_t>(bits.ReadField(8));
                dy = static_cast<std::int8_t>(bits.ReadField(8));
            }
        }
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (absolute) {
            x = static_cast<std::int32_t>(bits.ReadField(16));
            y = static_cast<std::int32_t>(bits.ReadField(16));
        }
        if (!in.good()) {
            return;
        }
        if (!absolute && index == 1) {
            x = SaturatingToInt(static_cast<std::int64_t>(previousX.position) + dx);
            y = SaturatingToInt(static_cast<std::int64_t>(previousY.position) + dy);
        } else if (!absolute) {
            if (previousX.time == beforeX.time) {
                SetAnotoMalformed(in);  // no line through two points at one time
                return;
            }
            x = SaturatingToInt(Predicted(beforeX, previousX, time) + dx);
            y = SaturatingToInt(Predicted(beforeY, previousY, time) + dy);
        }

        force += bits.ReadCode(index == 0 ? firstForceTable : forceStepTable);
        if (!in.good()) {
            return;
        }
        OnPoint(x, y, time, SaturatingToInt(force * 2));

        const std::int32_t mode = bits.ReadCode(modeTable);
        const std::int64_t step = mode == kFieldStep ? bits.ReadField(StepFieldWidth(bits.ReadCode(fieldWidthTable)))
                                                     : bits.ReadCode(stepTable);
        if (!in.good() || step == 0) {
            return;
        }
        smallDelta = mode == kSmallDeltaNext;
        beforeX = previousX;
        beforeY = previousY;
        previousX = Sample{x, time};
        previousY = Sample{y, time};
        time = SaturatingToInt(static_cast<std::int64_t>(time) + step);
    }
}
