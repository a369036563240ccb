/*
 * Builds pages and strokes straight from the XML parser's callbacks. An element's name selects a
 * mode, its attributes are routed by that mode, and the end of the start tag drops it again.
 * Attribute order matters within a path: the id must come first to admit the others, and a style
 * affects only path data that follows it. The collection is filled during parsing, so a false
 * result can leave part of the drawing in it.
 */
#include "ink/formats/SvgInkReader.h"

#include <vector>

#include "ink/NumericConversions.h"
#include "ink/PageCollection.h"
#include "ink/formats/DecimalCursor.h"
#include "ink/formats/HexColour.h"
#include "ink/formats/XmlSaxParser.h"

namespace {

constexpr double kScale = 3.0;

// Moves one way only, so a nested or later svg element cannot change the page size.
enum class SvgState { kBefore, kInTag, kAfter };

class SvgInkHandler final : public XmlSaxParser {
public:
    explicit SvgInkHandler(PageCollection& collection) : collection_(collection) {}

    bool SawSvg() const { return state_ != SvgState::kBefore; }

protected:
    void OnStartElement(std::string_view name) override
    {
        if (name == "path") {
            inPath_ = true;
        } else if (name == "svg" && state_ == SvgState::kBefore) {
            state_ = SvgState::kInTag;
        } else if (name == "g") {
            // A group opens a new page only when the last one already has strokes; outer and empty
            // groups therefore add no blank pages.
            const InkPage* last = collection_.Page(collection_.PageCount() - 1);
            if (last != nullptr && !last->strokes.IsEmpty()) {
                collection_.InsertPage(collection_.PageCount());
            }
        }
    }

    void OnStartTagEnd() override
    {
        if (state_ == SvgState::kInTag) {
            state_ = SvgState::kAfter;
        }
        // Cleared at every tag's end, so each path must show its own stroke id and attributes of
        // other elements are not taken for path data.
        inPath_ = false;
        strokePath_ = false;
    }

    void OnAttribute(std::string_view name, std::string_view value) override
    {
        if (state_ == SvgState::kInTag) {
            SvgSize(name, value);
        } else if (inPath_) {
            PathAttribute(name, value);
        }
    }

private:
    // A size of 0 or less keeps the one before: no page can be that small.
    void SvgSize(std::string_view name, std::string_view value)
    {
        std::int32_t number = 0;
        if ((name != "width" && name != "height") || !LeadingInt(value, number) || number <= 0) {
            return;
        }
        // Multiplied in 64 bits and then saturated: a width of 100 gives 300, and a huge one stops
        // at the int limit.
        const std::int32_t size = SaturatingToInt(std::int64_t{number} * 3);
        if (name == "width") {
            // The other dimension is passed back unchanged, so width and height may come in either
            // order or alone.
            collection_.SetPageSize(size, collection_.Height());
        } else {
            collection_.SetPageSize(collection_.Width(), size);
        }
    }

    void PathAttribute(std::string_view name, std::string_view value)
    {
        if (name == "id") {
            strokePath_ = value.substr(0, 6) == "stroke";
        } else if (!strokePath_) {
            return;
        } else if (name == "style") {
            Style(value);
        } else if (name == "d") {
            InkStroke stroke(PenStyle(colour_, static_cast<float>(width_), static_cast<float>(width_), 0));
            // A path with an unsupported segment is dropped as a whole while parsing goes on with
            // the next element.
            if (ParseSvgPathData(stroke, value, kScale) && !stroke.path.points.empty()) {
                collection_.Page(collection_.PageCount() - 1)->strokes.strokes.push_back(std::move(stroke));
            }
        }
    }

    void Style(std::string_view value)
    {
        constexpr std::string_view kColour = "stroke:#";
        constexpr std::string_view kWidth = "stroke-width:";
        // Without a "stroke:#" entry the colour of the previous stroke path stays in force; the
        // width below carries over in the same way.
        if (const std::size_t at = value.find(kColour); at != std::string_view::npos) {
            colour_ = ParseHexDigits(value.substr(at + kColour.size())) | 0xff000000u;
        }
        double width = 0.0;
        if (const std::size_t at = value.find(kWidth); at != std::string_view::npos &&
                                                          LeadingDouble(value.substr(at + kWidth.size()), width) &&
                                                          width > 0.0) {
            width_ = SaturatingToInt(width * kScale);
        }
    }

    PageCollection& collection_;
    SvgState state_ = SvgState::kBefore;
    bool inPath_ = false;
    bool strokePath_ = false;
    // The pen for paths that come before any style has set one.
    std::uint32_t colour_ = PenStyle::kDefaultColour;
    std::int32_t width_ = 3;
};

}  // namespace

bool ParseSvgPathData(InkStroke& stroke, std::string_view data, double scale)
{
    DecimalCursor cursor(data);
    char command = 0;
    double x = 0.0;
    double y = 0.0;
    // Data without a complete first triple is not an error: the result is true with no points
    // added, which is why the caller also tests for an empty stroke.
    if (!cursor.NextChar(command) || !cursor.NextDouble(x) || !cursor.NextDouble(y)) {
        return true;
    }
    // Points gather here first, so an unsupported segment found later leaves the stroke as it was.
    std::vector<Point> points{Point{SaturatingToInt(x * scale), SaturatingToInt(y * scale)}};
    double dx = 0.0;
    double dy = 0.0;
    while (cursor.NextChar(command) && cursor.NextDouble(dx) && cursor.NextDouble(dy)) {
        if (command == 'L') {
            x = dx;
            y = dy;
        } else if (command == 'l') {
            // Relative steps add up unscaled and are truncated only when stored. From 1, two steps
            // of 0.5 at scale 3 give 3, 4 and 6; truncating each step would drift to 5.
            x += dx;
            y += dy;
        } else {
            return false;
        }
        points.push_back(Point{SaturatingToInt(x * scale), SaturatingToInt(y * scale)});
    }
    stroke.path.points.insert(stroke.path.points.end(), points.begin(), points.end());
    return true;
}

bool ReadSvgInkFile(PageCollection& collection, std::istream& in)
{
    SvgInkHandler handler(collection);
    handler.Parse(in);
    // Any text file reaches its end; only an svg element makes it a drawing.
    if (in.bad() || !in.eof() || !handler.SawSvg()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    collection.SetPaperStyle(0);
    // Reaching the end has set the stream's end flag, which is cleared so that success leaves a
    // good stream.
    in.clear();
    return true;
}
