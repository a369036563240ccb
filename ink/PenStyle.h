#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

class Canvas;
class DocumentWriter;

// The pen a stroke was drawn with.
struct PenStyle {
    static constexpr std::uint32_t kDefaultColour = 0xff0000b0;

    std::uint32_t colour = kDefaultColour;  // ARGB, alpha in the top byte
    float width = 3.0f;                     // page units, > 0
    float height = 3.0f;                    // page units, > 0 (the tip may be elliptic)
    std::int32_t capFlag = 0;               // 0 round caps, 1 square caps

    PenStyle() = default;
    PenStyle(std::uint32_t penColour, float penWidth, float penHeight, std::int32_t penCapFlag)
        : colour(penColour), width(penWidth), height(penHeight), capFlag(penCapFlag)
    {
    }

    // The pen size wherever one number is wanted.
    double MeanSize() const { return (width + height) * 0.5; }

    void ApplyToCanvas(Canvas& canvas) const;
    // The same pen 5 units wider and higher, for highlighting.
    void ApplyEnlargedToCanvas(Canvas& canvas) const;
    void ApplyToWriter(DocumentWriter& writer) const;

    bool Equals(const PenStyle& other) const;
    bool Differs(const PenStyle& other) const { return !Equals(other); }

    // Text form: "colour width height capFlag" on one line. A failed read sets the
    // stream's fail state and keeps the old pen.
    void Read(std::istream& in);
    void Write(std::ostream& out) const;

    friend bool operator==(const PenStyle& a, const PenStyle& b) { return a.Equals(b); }
};
