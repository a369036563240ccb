#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the RTF parser reports of the editor's rich text, free of any widget
// kit: runs of text with their character format and the ends of paragraphs
// with their paragraph format.

enum class RtfAlignment { Left, Centre, Right, Justify };

struct RtfParagraphFormat {
    RtfAlignment alignment = RtfAlignment::Left;
    bool bullet = false;

    bool operator==(const RtfParagraphFormat&) const = default;
};

struct RtfRunFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::u16string fontName;      // empty: the document's default font
    int fontCharset = -1;         // the font table's \fcharset, -1 when none
    int halfPoints = 0;           // 0: the default size
    std::optional<std::uint32_t> colour;     // 0xRRGGBB; none: the automatic colour
    std::optional<std::uint32_t> highlight;  // 0xRRGGBB; none: no highlight

    bool operator==(const RtfRunFormat&) const = default;
};

class RtfContentSink {
public:
    virtual ~RtfContentSink() = default;
    // Text of one run: tabs as U+0009, line breaks inside a paragraph as U+2028.
    virtual void AddText(std::u16string_view text, const RtfRunFormat& format) = 0;
    // Ends the current paragraph, which takes the given format, and starts the next.
    virtual void EndParagraph(const RtfParagraphFormat& format) = 0;
    // The last paragraph, which no paragraph mark ends, takes the given format.
    virtual void EndDocument(const RtfParagraphFormat& format) = 0;
};
