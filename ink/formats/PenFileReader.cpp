/*
 * Parses pen XML into pages held by a handler and changes the collection only after the whole file
 * has passed. Version 1.0 files carry X and Y number lists directly; in others the text of a
 * Layers element is base64 of a compressed inner XML document, which a second handler parses into
 * the current page. Either way an X list starts a stroke and the Y list after it fills in the y
 * values. Pages are turned by their own orientation as they end, and by the document's once the
 * largest page size is known.
 */
#include "ink/formats/PenFileReader.h"

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ink/NumericConversions.h"
#include "ink/PageCollection.h"
#include "ink/formats/DecimalCursor.h"
#include "ink/formats/PenLayerData.h"
#include "ink/formats/XmlSaxParser.h"

namespace {

// Used when no Paper size was read; in the file's own units this is 720 x 990.
constexpr std::int32_t kFallbackWidth = 2160;
constexpr std::int32_t kFallbackHeight = 2970;
// Times3 holds the same factor as an integer, so the two have to change together.
constexpr double kPenUnitsPerPageUnit = 3.0;

// The product is formed in 64 bits, since three times a value such as 1000000000 does not fit in
// 32.
std::int32_t Times3(std::int32_t value) { return SaturatingToInt(std::int64_t{value} * 3); }

bool IsDrawingAreaName(std::string_view name) { return name == "dummy" || name == "drawing"; }

std::int32_t Scaled(std::int32_t origin, double value)
{
    // The origin is already in page units and the value is not: origin 30 and value 12 give 30 +
    // 36 = 66. The sum is 64 bits wide so that it cannot overflow.
    return SaturatingToInt(std::int64_t{origin} + SaturatingToInt(value * kPenUnitsPerPageUnit));
}

// X: a new stroke of points (origin x + 3 v, 0). False when the numbers do not
// run to the end of the text; a text without numbers gives no points.
bool ReadXList(std::string_view text, std::int32_t originX, InkStroke& stroke)
{
    DecimalCursor numbers(text);
    for (double value = 0.0; numbers.NextDouble(value);) {
        stroke.path.points.push_back(Point{Scaled(originX, value), 0});
    }
    return numbers.AtEnd();
}

// Y: one number per point of the stroke; the text must be used up exactly,
// so even a blank after the last number used fails.
bool ReadYList(std::string_view text, std::int32_t originY, InkStroke& stroke)
{
    DecimalCursor numbers(text);
    for (Point& point : stroke.path.points) {
        double value = 0.0;
        if (!numbers.NextDouble(value)) {
            // A short list is accepted when the text is used up: with three points and the text "5
            // 6", the third point keeps the y it had.
            return numbers.AtEnd();  // fewer numbers than points
        }
        point.y = Scaled(originY, value);
    }
    return numbers.AtEnd();
}

// Matches the exact lower-case code. An unknown one gives -2, and the caller, which takes only
// results of 0 or more, then keeps the index it had.
int LanguageOfCode(std::string_view code)
{
    static constexpr std::array<std::pair<std::string_view, int>, 20> kCodes{{
        {"en", 0}, {"en-gb", 0}, {"en-uk", 0}, {"fr", 1},  {"de", 2},  {"it", 3},  {"es", 4},
        {"sv", 5}, {"pt", 6},    {"nl", 7},    {"fi", 8},  {"da", 9},  {"en-us", 10}, {"ja", 11},
        {"cn", 12}, {"tw", 13},  {"kr", 14},   {"no", 15}, {"ru", 16}, {"gr", 17},
    }};
    for (const auto& [name, index] : kCodes) {
        if (name == code) {
            return index;
        }
    }
    return -2;
}

// The inner document of one page's layer.
class PenLayerHandler final : public XmlSaxParser {
public:
    // The origin is fixed for the whole layer, so the outer document has to give its area's
    // position before the layer's text.
    PenLayerHandler(InkPage& page, std::int32_t originX, std::int32_t originY)
        : page_(page), originX_(originX), originY_(originY)
    {
    }

protected:
    void OnStartElement(std::string_view name) override
    {
        // Attributes and text belong to the innermost element: a start tag sets these four flags
        // anew and any end tag clears them. Only inDrawingArea_ lasts across nested elements,
        // until an Area closes.
        inArea_ = name == "Area";
        inStroke_ = name == "Stroke";
        inX_ = name == "X";
        inY_ = name == "Y";
    }

    void OnAttribute(std::string_view name, std::string_view value) override
    {
        std::int32_t number = 0;
        if (inArea_ && name == "name" && IsDrawingAreaName(value)) {
            inDrawingArea_ = true;
        } else if (inStroke_ && name == "width" && LeadingInt(value, number) && number > 0) {
            const auto size = static_cast<float>(Times3(number));
            stroke_.pen.width = size;
            stroke_.pen.height = size;
        } else if (inStroke_ && name == "color" && LeadingInt(value, number)) {
            // The colour is a signed decimal whose bit pattern is kept: -16777216 becomes
            // 0xff000000.
            stroke_.pen.colour = static_cast<std::uint32_t>(number);
        }
    }

    void OnEndElement(std::string_view name) override
    {
        if (name == "Area") {
            inDrawingArea_ = false;
        }
        inArea_ = inStroke_ = inX_ = inY_ = false;
    }

    // Faults inside a layer never fail the file: a bad list is just not kept.
    void OnText(std::string_view text) override
    {
        if (!inDrawingArea_ || text.empty()) {
            return;
        }
        if (inX_) {
            stroke_.path.points.clear();
            if (ReadXList(text, originX_, stroke_) && !stroke_.path.points.empty()) {
                page_.strokes.strokes.push_back(stroke_);
            }
        } else if (inY_ && !page_.strokes.IsEmpty()) {
            ReadYList(text, originY_, page_.strokes.strokes.back());
        }
    }

private:
    InkPage& page_;
    std::int32_t originX_;
    std::int32_t originY_;
    bool inArea_ = false;
    bool inDrawingArea_ = false;
    bool inStroke_ = false;
    bool inX_ = false;
    bool inY_ = false;
    // Doubles as the current pen: its points are cleared for each X list and a copy goes to the
    // page, while width and colour last until a Stroke element changes them.
    InkStroke stroke_;
};

class PenFileHandler final : public XmlSaxParser {
public:
    // Both arguments are kept as references and have to outlive the handler. The collection is
    // const here and serves only to make new pages.
    PenFileHandler(const PageCollection& collection, const LanguageInstalledTest& isLanguageInstalled)
        : collection_(collection), isLanguageInstalled_(isLanguageInstalled)
    {
    }

    // Once false it stays false, though parsing goes on; ReadPenFile looks at it at the end.
    bool ok = true;
    bool sawDoc = false;
    std::int32_t languageIndex = PageCollection::kNoLanguage;
    std::int32_t documentOrientation = 0;
    std::int32_t largestWidth = 0;
    std::int32_t largestHeight = 0;
    std::vector<std::unique_ptr<InkPage>> pages;

protected:
    void OnStartElement(std::string_view name) override
    {
        flags_ = Flags{};
        flags_.doc = name == "Doc";
        sawDoc = sawDoc || flags_.doc;
        flags_.page = name == "Page";
        flags_.subject = name == "Subject";
        flags_.to = name == "To";
        flags_.isoLanguage = name == "IsoLanguage";
        flags_.paper = name == "Paper";
        flags_.layers = name == "Layers";
        flags_.areaInfo = name == "AreaInfo";
        flags_.area = name == "Area";
        flags_.x = name == "X";
        flags_.y = name == "Y";
        flags_.orientation = name == "Orientation";
        if (flags_.page) {
            // An orientation read before the first page turns the whole document. It is cleared
            // below, or the first page would be turned by it a second time when that page ends.
            if (pages.empty()) {
                documentOrientation = orientation_;
            }
            orientation_ = 0;
            pages.push_back(collection_.NewPage());
        }
    }

    void OnAttribute(std::string_view name, std::string_view value) override
    {
        std::int32_t number = 0;
        if (flags_.doc && name == "version") {
            version_.assign(value);
        } else if (flags_.paper && (name == "width" || name == "height")) {
            if (LeadingInt(value, number) && number > 0) {
                (name == "width" ? pageWidth_ : pageHeight_) = Times3(number);
            }
        } else if (flags_.areaInfo && (name == "left" || name == "top")) {
            if (LeadingInt(value, number)) {
                (name == "left" ? areaLeft_ : areaTop_) = number;
            }
        } else if (flags_.areaInfo && name == "name" && IsDrawingAreaName(value)) {
            // The origin is worked out as the name arrives, so left and top count only when they
            // stand before it. A left of 10 gives an origin of 30.
            originX_ = Times3(areaLeft_);
            originY_ = Times3(areaTop_);
        } else if (flags_.area && name == "name" && IsDrawingAreaName(value)) {
            inDrawingArea_ = true;
        } else if (flags_.layers && name == "length") {
            if (LeadingInt(value, number)) {
                layerLength_ = number;
            }
        }
    }

    void OnEndElement(std::string_view name) override
    {
        if (name == "Area") {
            inDrawingArea_ = false;
        } else if (name == "Page" && !pages.empty()) {
            EndPage();
        } else if (name == "IsoLanguage" && !(isLanguageInstalled_ && isLanguageInstalled_(languageIndex))) {
            // Reached when there is no test, or when it rejects the index that stands after the
            // element's text.
            languageIndex = PageCollection::kNoLanguage;
        }
        flags_ = Flags{};
    }

    void OnText(std::string_view text) override
    {
        if (flags_.orientation) {
            std::int32_t angle = 0;
            if (LeadingInt(text, angle) && (angle == 0 || angle == 90 || angle == 180 || angle == 270)) {
                orientation_ = angle;
            }
        } else if (flags_.isoLanguage) {
            if (const int index = LanguageOfCode(text); index >= 0) {
                languageIndex = index;
            }
        } else if (flags_.subject && !pages.empty()) {
            pages.back()->mailSubject.assign(text);
        } else if (flags_.to && !pages.empty()) {
            pages.back()->mailRecipient.assign(text);
        } else if (version_ == "1.0") {
            PlainList(text);
        } else if (flags_.layers && layerLength_ > 0 && !pages.empty()) {
            Layer(text);
        }
    }

private:
    // Tells which element the next attribute or text belongs to; reset at every start and end tag.
    struct Flags {
        bool doc = false;
        bool page = false;
        bool subject = false;
        bool to = false;
        bool isoLanguage = false;
        bool paper = false;
        bool layers = false;
        bool areaInfo = false;
        bool area = false;
        bool x = false;
        bool y = false;
        bool orientation = false;
    };

    void EndPage()
    {
        if (orientation_ != 0) {
            // Rotate gets the size from before the turn, so the swap has to follow it. A quarter
            // turn makes 2160 x 2970 into 2970 x 2160, while a half turn keeps the sides.
            pages.back()->strokes.Rotate(pageWidth_, pageHeight_, orientation_);
            if (orientation_ != 180) {
                std::swap(pageWidth_, pageHeight_);
            }
        }
        largestWidth = std::max(largestWidth, pageWidth_);
        largestHeight = std::max(largestHeight, pageHeight_);
    }

    void PlainList(std::string_view text)
    {
        if (!inDrawingArea_ || text.empty()) {
            return;
        }
        if (pages.empty()) {
            pages.push_back(collection_.NewPage());
        }
        if (!flags_.x && !flags_.y) {
            return;
        }
        StrokeList& strokes = pages.back()->strokes;
        if (flags_.x) {
            InkStroke stroke;
            if (!ReadXList(text, originX_, stroke)) {
                // Unlike a bad list inside a layer, one here fails the whole file.
                ok = false;
            } else if (!stroke.path.points.empty()) {
                strokes.strokes.push_back(std::move(stroke));
            }
        } else if (!strokes.IsEmpty() && !ReadYList(text, originY_, strokes.strokes.back())) {
            ok = false;
        }
    }

    void Layer(std::string_view text)
    {
        std::vector<std::uint8_t> compressed;
        // A declared size beyond what zlib can reach is a lie: refuse it before allocating.
        if (!DecodeBase64(text, compressed) ||
            static_cast<std::uint64_t>(layerLength_) > LargestInflatedSize(compressed.size())) {
            ok = false;
            return;
        }
        // OnText lets only lengths above 0 through, so the cast cannot wrap to a huge size.
        std::vector<std::uint8_t> inflated(static_cast<std::size_t>(layerLength_), 0);
        if (!InflateBuffer(compressed, inflated)) {
            ok = false;
            return;
        }
        std::istringstream inner(std::string(inflated.begin(), inflated.end()), std::ios::in | std::ios::binary);
        PenLayerHandler layer(*pages.back(), originX_, originY_);
        // The outcome is not checked, and strokes go straight to the current page, so those read
        // before a fault stay.
        layer.Parse(inner);
    }

    const PageCollection& collection_;
    const LanguageInstalledTest& isLanguageInstalled_;
    Flags flags_;
    bool inDrawingArea_ = false;
    std::string version_;
    std::int32_t areaTop_ = 0;
    std::int32_t areaLeft_ = 0;
    // In page units, unlike areaTop_ and areaLeft_, which hold the file's own.
    std::int32_t originX_ = 0;
    std::int32_t originY_ = 0;
    std::int32_t layerLength_ = 0;
    std::int32_t orientation_ = 0;
    std::int32_t pageWidth_ = 0;
    std::int32_t pageHeight_ = 0;
};

}  // namespace

bool ReadPenFile(PageCollection& collection, std::istream& in, const LanguageInstalledTest& isLanguageInstalled)
{
    PenFileHandler handler(collection, isLanguageInstalled);
    handler.Parse(in);
    // Any text file reaches its end; only a Doc element makes it a pen file.
    if (!handler.ok || !handler.sawDoc || in.bad() || !in.eof()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    const std::int32_t width = handler.largestWidth > 0 ? handler.largestWidth : kFallbackWidth;
    const std::int32_t height = handler.largestHeight > 0 ? handler.largestHeight : kFallbackHeight;
    const std::int32_t orientation = handler.documentOrientation;
    // Every page turns within the largest size, as the collection has one size for all. A page
    // with an orientation of its own is turned again here, on top of that.
    if (orientation != 0) {
        for (auto page = handler.pages.rbegin(); page != handler.pages.rend(); ++page) {
            (*page)->strokes.Rotate(width, height, orientation);
        }
    }
    if (orientation != 0 && orientation != 180) {
        // Quarter turns lay the page on its side, so 2160 x 2970 is set as 2970 x 2160.
        collection.SetPageSize(height, width);
    } else {
        collection.SetPageSize(width, height);
    }
    collection.ReplacePages(std::move(handler.pages));
    collection.SetLanguageIndex(handler.languageIndex);
    // Success required the eof bit; clearing it hands the caller a good stream.
    in.clear();
    return true;
}
