/*
 * Turns recognised shape groups and text lines into a structured page and writes it to a document
 * writer or as plain text. The constructor does the work once: it flattens the strokes into
 * strokes_, tidies the shapes, drops items that make no proper shape and assembles groups_, which
 * the two writing methods then read without changing. strokes_ points into the points of the
 * caller's shape groups, so these must stay alive and unchanged while the layout is in use.
 */
#include "export/ExportLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "ink/DocumentWriter.h"
#include "ink/NumericConversions.h"
#include "ink/StrokeList.h"
#include "export/PageStructure.h"
#include "recognition/content/ContentShapeGroup.h"
#include "recognition/content/ContentTextLine.h"
#include "shapes/ShapeFactory.h"
#include "shapes/kinds/TableShape.h"

namespace {

constexpr std::uint32_t kRgbMask = 0xFFFFFF;

// Characters with these attributes leave the underlining as it is. The tab needs this in
// particular: its code, 9, is odd and would otherwise switch underlining on.
bool IsSeparator(char attribute)
{
    return attribute == '\n' || attribute == ' ' || attribute == '\t';
}

// Grids are indexed by column, then row, and may be empty or ragged; null stands for a cell that
// is not there.
template <typename T>
const T* Cell(const CellGrid<T>& grid, std::size_t column, std::size_t row)
{
    if (column >= grid.size() || row >= grid[column].size()) {
        return nullptr;
    }
    return &grid[column][row];
}

const FormatRun* FirstRun(const PageElement& element, std::size_t column, std::size_t row)
{
    const std::vector<FormatRun>* runs = Cell(element.runs, column, row);
    return runs != nullptr && !runs->empty() ? &runs->front() : nullptr;
}

int PointCount(const InkStroke& stroke)
{
    return SaturatingToInt(static_cast<std::int64_t>(stroke.Points().size()));
}

void WriteElementText(DocumentWriter& writer, const PageElement& element)
{
    const bool textArea = element.kind == "text_area";
    if (!textArea && element.kind != "text") {
        return;
    }
    // The first run sets colour and weight for the whole paragraph; without a run the writer keeps
    // what it had.
    if (const FormatRun* run = FirstRun(element, 0, 0)) {
        writer.SetTextColor(run->colour);
        writer.SetBold(run->penSize > 8.0f);
    }
    // Used when the cell is missing, so an empty paragraph is still written.
    static const std::u16string kNoText;
    static const std::string kNoAttributes;
    const std::u16string* text = Cell(element.texts, 0, 0);
    const std::string* attributes = Cell(element.attributes, 0, 0);
    const std::uint8_t* alignment = Cell(element.alignments, 0, 0);
    if (textArea) {
        const double x = element.params.size() > 0 ? element.params[0] : 0.0;
        const double y = element.params.size() > 1 ? element.params[1] : 0.0;
        writer.BeginPositionedParagraph(x, y);
        WriteRuns(writer, text != nullptr ? *text : kNoText, attributes != nullptr ? *attributes : kNoAttributes);
        writer.EndPositionedParagraph();
        return;
    }
    writer.BeginParagraph(alignment != nullptr ? *alignment : 0);
    WriteRuns(writer, text != nullptr ? *text : kNoText, attributes != nullptr ? *attributes : kNoAttributes);
    writer.EndParagraph();
}

void WriteTable(DocumentWriter& writer, const PageElement& element, const TableShape& table)
{
    const std::vector<double>& col = table.Xs();
    const std::vector<double>& row = table.Ys();
    // Starts at 1 because n + 1 lines bound n cells: Ys of 0, 40 and 90 give rows 0-40 and 40-90.
    // Colour and width are set afresh in each row, since runs in the row before may have changed
    // them.
    for (std::size_t i = 1; i < row.size(); ++i) {
        writer.SetTextColor(element.colour);
        writer.SetBold(element.penSize > 8.0f);
        writer.SetLineColor(element.colour);
        writer.SetLineWidth(element.penSize);
        writer.BeginTableRow(col.empty() ? 0.0 : col[0], row[0], row[i - 1], row[i]);
        for (std::size_t j = 1; j < col.size(); ++j) {
            writer.AddTableCell(col[0], col[j]);
            // A cell's run colours the borders of the cells after it in the row.
            if (const FormatRun* run = FirstRun(element, j - 1, i - 1)) {
                writer.SetLineColor(run->colour);
                writer.SetLineWidth(run->penSize);
            }
            // A cell beyond the element's texts is still written, with no paragraph in it.
            if (const std::u16string* text = Cell(element.texts, j - 1, i - 1)) {
                writer.BeginParagraph(0);
                writer.WriteText(*text);
                writer.EndParagraph();
            }
            writer.EndTableCell();
        }
        writer.EndTableRow();
    }
}

struct PlainTextRecord {
    std::u16string text;
    double key = 0.0;
};

// Rows first: of two records whose y differ by d, the upper comes first unless
// it lies more than 16 d to the right. A key that is no number sorts last.
double ReadingKey(double x, double y)
{
    // With one record at (0, 100) the key is 1600. One at (150, 90) gets 1590 and comes first; one
    // at (170, 90) gets 1610 and comes after it.
    const double key = 16.0 * y + x;
    return std::isnan(key) ? HUGE_VAL : key;
}

std::u16string TableText(const PageElement& element)
{
    std::u16string text;
    if (element.texts.empty()) {
        return text;
    }
    // The first column sets the number of rows; a shorter column leaves its place empty between
    // the tabs. Two columns holding a, c and b, d give "a b" and "c d", with a tab inside and a
    // line feed after each row.
    for (std::size_t r = 0; r < element.texts[0].size(); ++r) {
        for (std::size_t c = 0; c < element.texts.size(); ++c) {
            if (c > 0) {
                text += u'\t';
            }
            if (const std::u16string* cell = Cell(element.texts, c, r)) {
                text += *cell;
            }
        }
        text += u'\n';
    }
    return text;
}

}  // namespace

// Returns null for an unknown kind, too few values or values the shape rejects, so a result is
// always a valid shape. Extra values are passed on to SetParams.
std::unique_ptr<Shape> MakeShapeFromParams(const std::string& kind, const ShapeParams& params)
{
    std::unique_ptr<Shape> shape = CreateShapeByName(kind);
    if (!shape) {
        return nullptr;
    }
    // A kind leaves its default in place when given too few values; that
    // default is no shape of the page.
    ShapeParams defaults;
    shape->GetParams(defaults);
    if (params.size() < defaults.size()) {
        return nullptr;
    }
    shape->SetParams(params);
    if (!shape->IsValid()) {
        return nullptr;
    }
    return shape;
}

std::unique_ptr<Shape> MakeElementShape(const PageElement& element)
{
    return MakeShapeFromParams(element.kind, element.params);
}

// Writes the text in stretches of equal underlining, which is on where the attribute's code is
// odd. Text "on it up" with attributes "00 11 00" goes out as "on ", then "it " underlined, then
// "up", since a space stays with the stretch before it. Underlining must be off on entry, and is
// off again on return.
void WriteRuns(DocumentWriter& writer, const std::u16string& text, const std::string& attributes)
{
    bool underlined = false;
    std::u16string run;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Attributes may be shorter than the text; the rest counts as separators and keeps the
        // current underlining.
        const char a = i < attributes.size() ? attributes[i] : ' ';
        if (!IsSeparator(a)) {
            const bool odd = (static_cast<unsigned char>(a) & 1U) != 0;
            if (odd != underlined) {
                writer.WriteText(run);
                run.clear();
                writer.SetUnderline(odd);
                underlined = odd;
            }
        }
        run += text[i];
    }
    writer.WriteText(run);
    writer.SetUnderline(false);
}

ExportLayout::ExportLayout(const std::vector<ContentShapeGroup>& shapeGroups, const std::vector<ContentTextLine>& lines,
                           double unit, bool flowingText, const DiagramBeautifier& beautify)
{
    std::vector<TextLineItem> lineItems(lines.size());
    for (std::size_t i = lines.size(); i-- > 0;) {
        lineItems[i] = lines[i].ToTextLineItem();
    }

    InkGroupSet items;
    std::int32_t index = 0;
    for (const ContentShapeGroup& group : shapeGroups) {
        InkGroup& item = items.groups.emplace_back();
        item.index = index++;
        if (const Shape* shape = group.ChosenShape()) {
            item.label.Assign(shape->KindName());
            shape->GetParams(item.params);
        }
        // Drops the top byte; WriteElementShape sets it to 0xFF when it builds a drawing's pen.
        item.colour = static_cast<std::int32_t>(group.PenColour() & kRgbMask);
        item.penSize = static_cast<float>(group.PenSize());
        item.firstStroke = SaturatingToInt(static_cast<std::int64_t>(strokes_.size()));
        for (const InkStroke& stroke : group.Strokes().strokes) {
            // Strokes are numbered across the page, not within the group: with 5 already stored, a
            // group of 3 gets 5, 6 and 7.
            item.strokes.push_back(SaturatingToInt(static_cast<std::int64_t>(strokes_.size())));
            strokes_.push_back(StrokeRecordView{stroke.Points().data(), PointCount(stroke)});
        }
        item.lastStroke = item.firstStroke + static_cast<std::int32_t>(group.Strokes().Count()) - 1;
    }
    items.lastIndex = index - 1;

    std::vector<int> slotOfItem;
    std::vector<ShapeParams> params;
    TidyConvertedDiagram(beautify, items, slotOfItem, params, unit);
    // Items the tidying gave no slot get -1, and the loop below then appends their recognised
    // params.
    slotOfItem.resize(items.groups.size(), -1);

    // A tidied vector that makes no proper shape gives way to the recognised
    // one; an item whose recognised shape is no proper shape either is left
    // out, rather than exported as the kind's default at the page corner.
    for (auto item = items.groups.begin(); item != items.groups.end();) {
        const auto position = static_cast<std::size_t>(item->index);
        int& slot = slotOfItem[position];
        if (slot < 0 || static_cast<std::size_t>(slot) >= params.size()) {
            slot = static_cast<int>(params.size());
            params.push_back(item->params);
        }
        const std::string kind(item->label.View());
        // Taken after the push_back, which may move the elements of params.
        ShapeParams& tidied = params[static_cast<std::size_t>(slot)];
        if (!MakeShapeFromParams(kind, tidied)) {
            tidied = item->params;
        }
        if (!MakeShapeFromParams(kind, tidied)) {
            // Indexes are not renumbered, so slotOfItem still fits the items that remain.
            item = items.groups.erase(item);
            continue;
        }
        ++item;
    }

    PageStructureParams tuning = ExportPageStructureParams(unit, flowingText);
    AssemblePageStructure(items, strokes_, slotOfItem, params, lineItems, tuning, groups_);
}

// Within a group the paragraphs of all elements go out first, then the shapes.
void ExportLayout::WriteTo(DocumentWriter& writer, bool includeTables) const
{
    for (const ElementGroup& group : groups_) {
        for (const PageElement& element : group.elements) {
            WriteElementText(writer, element);
        }
        for (const PageElement& element : group.elements) {
            WriteElementShape(writer, element, includeTables);
        }
    }
}

void ExportLayout::WriteElementShape(DocumentWriter& writer, const PageElement& element, bool includeTables) const
{
    const std::unique_ptr<Shape> shape = MakeElementShape(element);
    if (!shape) {
        return;
    }
    const std::string kind = shape->KindName();
    if (kind == "drawing") {
        const PenStyle pen(static_cast<std::uint32_t>(element.colour) | 0xFF000000U, element.penSize, element.penSize,
                           0);
        StrokeList ink;
        for (const std::int32_t index : element.strokeIndices) {
            if (index < 0 || static_cast<std::size_t>(index) >= strokes_.size()) {
                continue;
            }
            const StrokeRecordView& record = strokes_[static_cast<std::size_t>(index)];
            const Point* first = record.points;
            // A null pointer or a count of 0 or less gives an empty stroke.
            const Point* last = record.count > 0 && first != nullptr ? first + record.count : first;
            ink.strokes.push_back(InkStroke::FromPoints(pen, first, last));
        }
        // The shift moves a drawing with the shapes of a flowing layout.
        ink.Translate(0, SaturatingToInt(std::trunc(element.verticalShift)));
        ink.ExportPolylines(writer);
        return;
    }
    if (kind == "table") {
        // Without includeTables the table goes out neither as lines nor as text.
        if (includeTables) {
            WriteTable(writer, element, static_cast<const TableShape&>(*shape));
        }
        return;
    }
    if (const std::u16string* text = Cell(element.texts, 0, 0)) {
        writer.BeginShapeText(0);
        if (const FormatRun* run = FirstRun(element, 0, 0)) {
            writer.SetTextColor(run->colour);
        }
        // Ends at the first NUL; with none, find returns npos and substr takes the whole text.
        writer.WriteText(text->substr(0, text->find(u'\0')));
        writer.EndShapeText();
    }
    writer.SetLineColor(element.colour);
    writer.SetLineWidth(element.penSize);
    shape->Export(writer);
}

void ExportLayout::WritePlainText(std::basic_ostream<char16_t>& out) const
{
    std::vector<PlainTextRecord> records;
    for (const ElementGroup& group : groups_) {
        for (const PageElement& element : group.elements) {
            const std::u16string* text = Cell(element.texts, 0, 0);
            if (element.kind == "text_area") {
                if (text != nullptr && !text->empty()) {
                    const double x = element.params.size() > 0 ? element.params[0] : 0.0;
                    const double y = element.params.size() > 1 ? element.params[1] : 0.0;
                    records.push_back({*text, ReadingKey(x, y)});
                }
                continue;
            }
            // Blank-line groups consist of "text" elements, so they add nothing here.
            if (element.kind == "text" || element.kind == "drawing") {
                continue;
            }
            const std::unique_ptr<Shape> shape = MakeElementShape(element);
            if (!shape) {
                continue;
            }
            // Shapes are ordered by their centre, text areas by their first two params.
            const Point2d centre = shape->Center();
            if (shape->KindName() == "table") {
                if (!element.texts.empty()) {
                    records.push_back({TableText(element), ReadingKey(centre.x, centre.y)});
                }
            } else if (text != nullptr) {
                // The line feed here and the one put after each record leave an empty line after a
                // shape's text.
                records.push_back({*text + u'\n', ReadingKey(centre.x, centre.y)});
            }
        }
    }
    // Records with equal keys keep the order of groups_.
    std::stable_sort(records.begin(), records.end(),
                     [](const PlainTextRecord& a, const PlainTextRecord& b) { return a.key < b.key; });
    for (const PlainTextRecord& record : records) {
        out.write(record.text.data(), static_cast<std::streamsize>(record.text.size()));
        out.put(u'\n');
    }
}
