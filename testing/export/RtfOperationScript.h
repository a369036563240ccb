/*
 * Turns a byte string into calls on a document writer and checks the text that comes out.
 * SendOperations is the entry: it picks an operation per round and leaves shapes, table rows and
 * text runs to the helpers, which all draw on the same ByteSource and so share its read position.
 * Because the source gives zeros once it is used up, an operation that has begun still gets its
 * closing call. DocumentFault stands apart and takes only the finished text.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

#include "ink/DocumentWriter.h"

// Drives a document writer with operations decoded from bytes, always in the
// calling protocols' order (groups, polylines with their point count, shape
// text before its shape, table rows and cells), with hostile numbers: NaN,
// infinities, 1e300 and coinciding points. Shared by the property test and the
// fuzz target. The second function checks what an RtfWriter made of it.
namespace rtf_script {

// Reads the caller's bytes in place without owning them, so they must outlive it. Past the end,
// numbers are 0.0 and texts empty.
class ByteSource {
public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // From 0 to count - 1; count must not be 0, and a single byte cannot reach results above 255.
    int Small(int count) { return Byte() % count; }

    double Number()
    {
        static constexpr double kSpecial[] = {
            0.0,
            -0.0,
            1.0,
            100.0,
            2100.0,
            std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            1e300,
            -1e300,
            std::numeric_limits<double>::max(),
            std::numeric_limits<double>::denorm_min(),
            std::numbers::pi,
            -std::numbers::pi / 2,
            3.0,
            4e9,
        };
        const std::uint8_t kind = Byte();
        // A quarter of the kinds pick a special value, each of the 16 being reached by four of
        // them; the rest take two more bytes.
        if (kind < 64) {
            return kSpecial[kind % 16];
        }
        // An ordinary page coordinate or angle, -3276.8 to 3276.7.
        const int raw = static_cast<int>(static_cast<std::uint16_t>((Byte() << 8) | Byte()));
        // A raw value of 32868 gives 10.0, and 0 gives -3276.8.
        return (raw - 32768) / 10.0;
    }

    std::u16string Text()
    {
        std::u16string text;
        const int length = Small(12);
        for (int i = 0; i < length; ++i) {
            const std::uint8_t kind = Byte();
            if (kind < 160) {
                text.push_back(static_cast<char16_t>(kind % 128));  // controls, braces, backslash, ASCII
            } else if (kind < 200) {
                text.push_back(u'\n');
            } else {
                text.push_back(static_cast<char16_t>((Byte() << 8) | Byte()));  // any unit, lone surrogates too
            }
        }
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

inline void SendFormat(ByteSource& in, DocumentWriter& w)
{
    switch (in.Small(6)) {
    // The byte lands in one of the four bytes of the int: 0xff then 2 gives 0xff0000. A shift of
    // 24 goes beyond a 24-bit colour and makes the int negative for bytes from 0x80 up.
    case 0: w.SetTextColor(static_cast<int>(in.Byte()) << (in.Small(4) * 8)); break;
    case 1: w.SetFontSize(in.Number()); break;
    case 2: w.SetUnderline(in.Small(2) == 1); break;
    case 3: w.SetBold(in.Small(2) == 1); break;
    case 4: w.SetHighlightColor(in.Small(2) == 1 ? 0xffffff : static_cast<int>(in.Byte()) << 8); break;
    default: w.WriteText(in.Text()); break;
    }
}

inline void SendRuns(ByteSource& in, DocumentWriter& w)
{
    // No runs at all is a valid draw, which leaves the enclosing paragraph, cell or shape text
    // empty.
    for (int runs = in.Small(4); runs > 0; --runs) {
        SendFormat(in, w);
    }
}

inline void SendShape(ByteSource& in, DocumentWriter& w)
{
    const auto n = [&in] { return in.Number(); };
    switch (in.Small(12)) {
    case 0: w.WriteLine(n(), n(), n(), n()); break;
    case 1: w.WriteTriangle(n(), n(), n(), n(), n(), n()); break;
    case 2: w.WriteParallelogram(n(), n(), n(), n(), n(), n(), n(), n()); break;
    case 3: w.WriteRectangle(n(), n(), n(), n(), n(), n(), n(), n()); break;
    case 4: w.WriteDiamond(n(), n(), n(), n(), n(), n(), n(), n()); break;
    case 5: w.WriteCircle(n(), n(), n()); break;
    case 6: w.WriteEllipse(n(), n(), n(), n(), n()); break;
    case 7: w.WriteArc(n(), n(), n(), n(), n(), n(), n()); break;
    case 8: w.WriteArrow(n(), n(), n(), n(), in.Small(3), in.Small(3), in.Small(2) == 1); break;
    case 9:
        w.WriteCurlArrow(n(), n(), n(), n(), n(), n(), n(), in.Small(3), in.Small(3), in.Small(2) == 1,
                         in.Small(2) == 1);
        break;
    case 10: {
        // Coinciding corners, the degenerate shapes a recogniser can still send.
        const double x = n();
        const double y = n();
        w.WriteTriangle(x, y, x, y, n(), n());
        w.WriteRectangle(x, y, x, y, x, y, x, y);
        break;
    }
    default: {
        // Drawn before the polyline begins, because the count is announced there and exactly that
        // many points must follow. It may be 0, for a polyline without points.
        const int points = in.Small(40);
        w.BeginPolyline(n(), n(), n(), n(), points);
        for (int i = 0; i < points; ++i) {
            w.AddPolylinePoint(n(), n());
        }
        w.EndPolyline();
        break;
    }
    }
}

inline void SendTableRow(ByteSource& in, DocumentWriter& w)
{
    // Kept in a variable because the row and each of its cells are given the same left edge.
    const double left = in.Number();
    w.BeginTableRow(left, in.Number(), in.Number(), in.Number());
    for (int cells = in.Small(4); cells > 0; --cells) {
        w.AddTableCell(left, in.Number());
        // From -1 to 4, so a value below zero is tried too.
        w.BeginParagraph(in.Small(6) - 1);
        SendRuns(in, w);
        w.EndParagraph();
        w.EndTableCell();
    }
    w.EndTableRow();
}

inline void SendOperations(ByteSource& in, DocumentWriter& w, int depth = 0)
{
    // Each round takes at least one byte, so the loop and its recursion come to an end.
    while (!in.Empty()) {
        switch (in.Small(12)) {
        case 0: w.SetPageSize(in.Number(), in.Number()); break;
        case 1: w.NewPage(); break;
        case 2: w.SetLineColor(static_cast<int>(in.Byte()) << (in.Small(4) * 8)); break;
        case 3: w.SetLineWidth(in.Number()); break;
        case 4:
            // At most four groups are open at once; deeper down the operation sends nothing.
            if (depth < 4) {
                w.BeginGroup(in.Number(), in.Number(), in.Number(), in.Number());
                SendOperations(in, w, depth + 1);
                // Reached both when the inner call meets an end-of-group operation and when the
                // bytes run out, so each group begun is closed.
                w.EndGroup();
            }
            break;
        case 5:
            // At depth 0 no group is open, so the operation is ignored there.
            if (depth > 0) {
                return;  // ends the group
            }
            break;
        case 6:
            w.BeginShapeText(in.Small(6) - 1);
            SendRuns(in, w);
            w.EndShapeText();
            // One time in four the text is left without a shape of its own, and whatever operation
            // comes next follows it.
            if (in.Small(4) != 0) {
                SendShape(in, w);
            }
            break;
        case 7: SendTableRow(in, w); break;
        case 8:
            w.BeginParagraph(in.Small(6) - 1);
            SendRuns(in, w);
            w.EndParagraph();
            break;
        case 9:
            w.BeginPositionedParagraph(in.Number(), in.Number());
            SendRuns(in, w);
            w.EndPositionedParagraph();
            break;
        case 10: SendFormat(in, w); break;
        default: SendShape(in, w); break;
        }
    }
}

// Empty when the document is complete RTF: the header first, the closing
// paragraph last, braces balanced, and only tab, line ends and printable ASCII.
inline std::string DocumentFault(const std::string& document)
{
    static const std::string kHead = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\viewkind1\\uc1\\lang1024";
    static const std::string kEnd = "\\pard\\par}\n";
    if (document.rfind(kHead, 0) != 0) {
        return "no header";
    }
    // The size is compared first, since the subtraction would wrap on a shorter document.
    if (document.size() < kEnd.size() || document.compare(document.size() - kEnd.size(), kEnd.size(), kEnd) != 0) {
        return "no closing paragraph";
    }
    long depth = 0;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(document[i]);
        if (!(c == 0x09 || c == 0x0a || c == 0x0d || (c >= 0x20 && c <= 0x7e))) {
            return "byte " + std::to_string(c) + " at " + std::to_string(i);
        }
        if (c == '\\' && i + 1 < document.size()) {
            const char next = document[i + 1];
            if (next == '\\' || next == '{' || next == '}') {
                // Skipping both characters keeps escaped braces out of the count and pairs
                // backslashes properly: in \\{ the first two are one escaped backslash and the
                // brace opens a group.
                ++i;  // an escaped character
            }
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth < 0) {
            return "unbalanced } at " + std::to_string(i);
        }
    }
    // A closing brace too many was reported in the loop, so only a positive depth is left here.
    if (depth != 0) {
        return "unclosed { (" + std::to_string(depth) + ")";
    }
    return "";
}

}  // namespace rtf_script
