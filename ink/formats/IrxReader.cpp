/*
 * Reads XML notes by keeping the path of open elements in one string and judging each attribute or
 * text by that path. A stroke's attributes set the pen, and its text then becomes one stroke on
 * the last page. Dpi, colour and zoom carry over from element to element, so the dpi has to
 * precede the sizes and strokes it scales. The page size only grows, from 10 x 10 to the largest
 * width and height found.
 */
#include "ink/formats/IrxReader.h"

#include <algorithm>
#include <string>

#include "ink/NumericConversions.h"
#include "ink/PageCollection.h"
#include "ink/formats/DecimalCursor.h"
#include "ink/formats/HexColour.h"
#include "ink/formats/XmlSaxParser.h"

namespace {

constexpr std::string_view kRoot = "/notes";
constexpr std::string_view kPage = "/notes/pages/page";
constexpr std::string_view kStroke = "/notes/pages/page/strokes/stroke";
constexpr std::int32_t kEmptySize = 10;
constexpr double kDefaultPenSize = 100.0;

class IrxHandler final : public XmlSaxParser {
public:
    explicit IrxHandler(PageCollection& collection) : collection_(collection) {}

    bool SawRoot() const { return sawRoot_; }

protected:
    void OnStartElement(std::string_view name) override
    {
        path_ += '/';
        path_ += name;
        if (path_ == kRoot) {
            sawRoot_ = true;
        } else if (path_ == kPage) {
            // The temporary's one empty page takes the first page element. A later one adds a page
            // only when the last page has strokes, so a blank page followed by another is reused,
            // not kept.
            if (!collection_.Page(collection_.PageCount() - 1)->strokes.IsEmpty()) {
                collection_.InsertPage(collection_.PageCount());
            }
        } else if (path_ == kStroke) {
            penSize_ = kDefaultPenSize;
        }
    }

    // Only an end tag that matches the innermost open element closes it, so a
    // stray end tag cannot cut the path short.
    void OnEndElement(std::string_view name) override
    {
        const std::size_t size = name.size() + 1;
        // The slash in front must match too: with page innermost, an end tag named age finds a p
        // there and closes nothing, while page cuts /notes/pages/page back to /notes/pages.
        if (path_.size() >= size && path_.compare(path_.size() - size, 1, "/") == 0 &&
            std::string_view(path_).substr(path_.size() - name.size()) == name) {
            path_.resize(path_.size() - size);
        }
    }

    void OnAttribute(std::string_view name, std::string_view value) override
    {
        if (path_ != kStroke) {
            return;
        }
        double number = 0.0;
        if (name == "color" && value.size() >= 7 && value[0] == '#') {
            colour_ = ParseHexDigits(value.substr(1)) | 0xff000000u;
        } else if (name == "pensize") {
            penSize_ = LeadingDouble(value, number) && number > 0.0 ? number : kDefaultPenSize;
        } else if (name == "zoom" && LeadingDouble(value, number) && number > 0.0) {
            zoom_ = number;  // a zoom of 0 or less would give no pen at all: keep the last
        }
    }

    void OnText(std::string_view text) override
    {
        double number = 0.0;
        if (path_ == "/notes/screen/dpi") {
            if (LeadingDouble(text, number) && number > 0.0) {
                dpi_ = number;
            }
        } else if (path_ == "/notes/pages/page/width" || path_ == "/notes/pages/page/height") {
            if (!LeadingDouble(text, number)) {
                return;
            }
            // Dots become page units of 254 to the inch: 1600 dots at 160 dpi give 2540. The
            // divisor is never zero, as dpi_ takes only values above 0.
            const std::int32_t size = SaturatingToInt(number * 254.0 / dpi_);
            if (path_ == "/notes/pages/page/width") {
                collection_.SetPageSize(std::max(collection_.Width(), size), collection_.Height());
            } else {
                collection_.SetPageSize(collection_.Width(), std::max(collection_.Height(), size));
            }
        } else if (path_ == kStroke) {
            Stroke(text);
        }
    }

private:
    void Stroke(std::string_view text)
    {
        // At the default pen size of 100 this equals the page's 254 / dpi. With 160 dpi the scale
        // is 1.5875, so x 160 lands on 254 and a zoom of 2 gives a pen 3.175 wide.
        const double scale = 25400.0 / (penSize_ * dpi_);
        const auto penWidth = static_cast<float>(zoom_ * scale);
        InkStroke stroke(PenStyle(colour_, penWidth, penWidth, 0));
        DecimalCursor numbers(text);
        double x = 0.0;
        double y = 0.0;
        double pressure = 0.0;
        // Pressure is consumed to keep the triples in step and is not stored. An incomplete last
        // triple adds no point.
        while (numbers.NextDouble(x) && numbers.NextDouble(y) && numbers.NextDouble(pressure)) {
            stroke.path.points.push_back(Point{SaturatingToInt(x * scale), SaturatingToInt(y * scale)});
        }
        // Text that stops the cursor early costs the whole stroke, not just its tail, but does not
        // fail the file.
        if (numbers.AtEnd() && !stroke.path.points.empty()) {
            collection_.Page(collection_.PageCount() - 1)->strokes.strokes.push_back(std::move(stroke));
        }
    }

    PageCollection& collection_;
    bool sawRoot_ = false;
    std::string path_;
    double dpi_ = 160.0;
    std::uint32_t colour_ = 0xff0000a0u;
    double zoom_ = 2.0;
    double penSize_ = kDefaultPenSize;
};

}  // namespace

bool ReadIrxFile(PageCollection& collection, std::istream& in)
{
    // Has to come before the parse: sizes only grow, so the temporary's 2100 x 2970 would hide
    // smaller pages.
    collection.SetPageSize(kEmptySize, kEmptySize);
    IrxHandler handler(collection);
    handler.Parse(in);
    if (in.bad() || !in.eof() || !handler.SawRoot()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    collection.SetPaperStyle(0);
    in.clear();
    return true;
}
