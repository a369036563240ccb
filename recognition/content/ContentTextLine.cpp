/*
 * Turns the strokes of one handwritten line into text and guide-line geometry, draws and measures
 * that text, rates segments as its underline, and saves and loads it. Recognize fills text and
 * geometry from the ink, and the drawing and rating methods work from those fields. Colour and
 * weight are taken from the first stroke's pen on each call, so drawing and measuring agree.
 */
#include "recognition/content/ContentTextLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "ink/Canvas.h"
#include "ink/text/NumberText.h"
#include "ink/text/Windows1252.h"
#include "recognition/AutoReplacementTable.h"
#include "recognition/EngineRecognizer.h"
#include "recognition/content/FitLineGuides.h"

namespace {

constexpr float kBoldPenSize = 8.0f;
constexpr int kFontBold = 1;
constexpr int kFontUnderline = 4;

// Text is read in pieces of this many bytes, so a damaged length grows the
// string only as far as the file really goes.
constexpr std::size_t kTextChunkBytes = 4096;

bool IsBold(const PenStyle& pen)
{
    return pen.MeanSize() > kBoldPenSize;
}

// The styles are bits that add up: a thick pen with underline gives 5.
int FontStyle(const PenStyle& pen, bool underline)
{
    return (underline ? kFontUnderline : 0) | (IsBold(pen) ? kFontBold : 0);
}

// Reads `count` bytes; false when the stream ends first.
bool ReadBytes(std::istream& in, std::size_t count, std::string& bytes)
{
    bytes.clear();
    char chunk[kTextChunkBytes];
    while (count > 0) {
        const std::size_t piece = std::min(count, kTextChunkBytes);
        in.read(chunk, static_cast<std::streamsize>(piece));
        // A short piece means the stream ended early; 10000 bytes come as 4096, 4096 and 1808.
        if (static_cast<std::size_t>(in.gcount()) != piece) {
            return false;
        }
        bytes.append(chunk, piece);
        count -= piece;
    }
    return true;
}

std::u16string FromUtf16Le(const std::string& bytes)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Through unsigned char, so that a byte of 0x80 or more is not sign-extended. The bytes AC
        // 20 give 0x20AC.
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        text.push_back(static_cast<char16_t>(low | (high << 8)));
    }
    return text;
}

}  // namespace

void FeedStrokeToEngine(const StrokePath& path, EngineRecognizer& engine)
{
    for (const Point& point : path.points) {
        engine.AddPoint(point.x, point.y);
    }
}

void ContentTextLine::Recognize(EngineRecognizer& engine, const AutoReplacementTable& replacements)
{
    for (const InkStroke& stroke : strokes.strokes) {
        FeedStrokeToEngine(stroke.path, engine);
        engine.SendStroke();
    }
    engine.Run();
    text = engine.BestText();
    if (text.empty()) {
        text = u" ";
    }
    replacements.Apply(text);
    // Tested again, as a replacement may have removed the whole text.
    if (text.empty()) {
        text = u" ";
    }

    const Box2d box = strokes.BoundingBox();
    leftX = box.left;
    rightX = box.right;
    // Box-based guide lines, kept when the ink gives no fit.
    slope = 0.0;
    // The box height serves as the spacing of all four lines. A box from y 100 to 140 gives
    // descender 180, base 140, mean 100 and ascender 60.
    descender = 2.0 * box.bottom - box.top;
    base = box.bottom;
    mean = box.top;
    ascender = 2.0 * box.top - box.bottom;
    std::array<double, 4> offsets{descender, base, mean, ascender};
    if (FitLineGuides(strokes, slope, offsets)) {
        descender = offsets[0];
        base = offsets[1];
        mean = offsets[2];
        ascender = offsets[3];
    }
}

PenStyle ContentTextLine::Pen() const
{
    return strokes.IsEmpty() ? PenStyle{} : strokes.strokes.front().pen;
}

void ContentTextLine::Draw(Canvas& canvas) const
{
    if (strokes.IsEmpty()) {
        return;
    }
    const PenStyle pen = Pen();
    canvas.SetFillColor(pen.colour);
    canvas.SetFontStyle(IsBold(pen) ? kFontBold : 0);
    // The alignment stays set on the canvas, and DrawAt uses whatever it finds there, so callers
    // that mix the two must set it again.
    canvas.SetTextAlign(1);
    canvas.SetTextLineAlign(1);
    canvas.DrawText(text, static_cast<float>(CentreX()), static_cast<float>(CentreY()));
}

void ContentTextLine::DrawAt(Canvas& canvas, Point2d point, bool underline) const
{
    if (strokes.IsEmpty()) {
        return;
    }
    const PenStyle pen = Pen();
    canvas.SetFillColor(pen.colour);
    canvas.SetFontStyle(FontStyle(pen, underline));
    canvas.DrawText(text, static_cast<float>(point.x), static_cast<float>(point.y));
}

void ContentTextLine::DrawSelectedAt(Canvas& canvas, Point2d point, bool underline) const
{
    if (strokes.IsEmpty()) {
        return;
    }
    const PenStyle pen = Pen();
    // Masking first clears the top byte, so the inversion always makes it 0xff: 0x80102030 becomes
    // 0xffefdfcf.
    canvas.SetFillColor(~(pen.colour & 0xffffffu));
    canvas.SetFontStyle(FontStyle(pen, underline));
    canvas.DrawText(text, static_cast<float>(point.x), static_cast<float>(point.y));
}

// Sets the same font style as DrawAt, because weight changes the text's extent. Unlike drawing, it
// also measures a line without ink, using the default pen, and it leaves colour and style set on
// the canvas.
Box2d ContentTextLine::MeasureAt(Canvas& canvas, Point2d point, bool underline) const
{
    const PenStyle pen = Pen();
    canvas.SetFillColor(pen.colour);
    canvas.SetFontStyle(FontStyle(pen, underline));
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    canvas.MeasureText(text, static_cast<float>(point.x), static_cast<float>(point.y), &left, &top, &right, &bottom);
    Box2d box;
    box.left = left;
    box.top = top;
    box.right = right;
    box.bottom = bottom;
    return box;
}

// Depth is how far an end lies below the base line in x-heights, with the slope taken out; 1 is
// ideal. With slope 0, base 100, mean 80, left 0 and right 99, a segment at y 110 from x 10 to 99
// has depth 0.5 at both ends: height cost 0.25, span cost 0.1 × 1.8 = 0.18, total 0.43.
// ContentLayout accepts costs below 1.
double ContentTextLine::UnderlineCost(Point2d p, Point2d q) const
{
    const double xHeight = base - mean;
    // The added 1 keeps the width positive when left and right coincide.
    const double width = rightX - leftX + 1.0;
    // Coinciding guide lines leave no height to measure against: the segment
    // counts as no underline rather than giving a non-finite cost.
    double heightCost = 1.0;
    if (xHeight != 0.0) {
        const double pDepth = (p.y - p.x * slope - base) / xHeight;
        const double qDepth = (q.y - q.x * slope - base) / xHeight;
        heightCost = (std::abs(pDepth - 1.0) + std::abs(qDepth - 1.0)) * 0.25;
    }
    double spanCost = 1.0;
    if (width != 0.0) {
        spanCost = (std::abs(std::max(p.x, q.x) - rightX) / width + std::abs(std::min(p.x, q.x) - leftX) / width) * 1.8;
    }
    return heightCost + spanCost;
}

// One box and one format run span the whole text, with inclusive ends: three characters give 0 to
// 2. An empty text gives -1 as last index.
TextLineItem ContentTextLine::ToTextLineItem() const
{
    const PenStyle pen = Pen();
    const int lastChar = static_cast<int>(text.size()) - 1;
    TextLineItem item;
    item.slope = slope;
    item.descender = descender;
    item.base = base;
    item.mean = mean;
    item.ascender = ascender;
    item.boxLeft = {leftX};
    item.boxRight = {rightX};
    item.boxFirstChar = {0};
    item.boxLastChar = {lastChar};
    item.text = text;
    item.attributes.assign(text.size(), ' ');
    item.runs = {FormatRun{static_cast<int>(pen.colour & 0xffffffu), static_cast<float>(pen.MeanSize()), 0, lastChar}};
    return item;
}

void ContentTextLine::Read(std::istream& in)
{
    ContentTextLine read;
    read.strokes.Read(in);
    if (!in) {
        return;
    }
    for (double* value : {&read.slope, &read.descender, &read.base, &read.mean, &read.ascender, &read.leftX,
                          &read.rightX}) {
        in >> *value;
    }
    std::int32_t length = -1;
    in >> length;
    if (!in) {
        return;
    }
    if (length < 0) {
        in.setstate(std::ios::failbit);
        return;
    }
    // Exactly one raw character is taken, since the text itself may begin with white space that >>
    // would skip.
    const std::istream::int_type separator = in.get();
    if (separator == std::istream::traits_type::eof()) {
        in.setstate(std::ios::failbit);
        return;
    }
    const auto units = static_cast<std::size_t>(length);
    std::string bytes;
    if (separator == '\t') {
        if (!ReadBytes(in, units * 2, bytes)) {
            in.setstate(std::ios::failbit);
            return;
        }
        read.text = FromUtf16Le(bytes);
    } else {
        // Older files: one other separator, then Windows-1252 bytes.
        if (!ReadBytes(in, units, bytes)) {
            in.setstate(std::ios::failbit);
            return;
        }
        read.text.reserve(bytes.size());
        for (const char byte : bytes) {
            read.text.push_back(Cp1252ToWideChar(static_cast<unsigned char>(byte)));
        }
    }
    if (read.text.empty()) {
        read.text = u" ";
    }
    Swap(read);
}

// The TAB is what tells Read that UTF-16 follows; with another separator the bytes would be taken
// as Windows-1252.
void ContentTextLine::Write(std::ostream& out) const
{
    strokes.Write(out);
    for (const double value : {slope, descender, base, mean, ascender, leftX, rightX}) {
        WriteGeneral6(out, value);
        out.put(' ');
    }
    WriteInteger(out, static_cast<std::int64_t>(text.size()));
    out.put('\t');
    for (const char16_t unit : text) {
        out.put(static_cast<char>(unit & 0xff));
        out.put(static_cast<char>(unit >> 8));
    }
}

// Read hands over its result through this, so a new field missing here would be lost on loading.
void ContentTextLine::Swap(ContentTextLine& other) noexcept
{
    strokes.Swap(other.strokes);
    std::swap(slope, other.slope);
    std::swap(descender, other.descender);
    std::swap(base, other.base);
    std::swap(mean, other.mean);
    std::swap(ascender, other.ascender);
    std::swap(leftX, other.leftX);
    std::swap(rightX, other.rightX);
    text.swap(other.text);
}
