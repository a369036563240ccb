#pragma once

#include <cstdint>

#include "ink/PenStyle.h"

class DocumentWriter;

// The character format of a run of formatted text: colours are 24-bit RGB.
struct CharFormat {
    static constexpr std::uint32_t kNoHighlight = 0xffffff;

    std::uint32_t colour = 0;
    bool bold = false;
    std::uint32_t highlight = kNoHighlight;
    bool underline = false;

    // The pen's colour without alpha; bold for a pen thicker than 8 units.
    static CharFormat FromPen(const PenStyle& pen, std::uint32_t highlightColour, bool underlined);

    // Text colour, bold, highlight and underline, in that order.
    void ApplyTo(DocumentWriter& writer) const;

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};
