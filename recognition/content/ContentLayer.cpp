/*
 * Stores the converted shape groups and text lines of a page and draws them either over the ink or
 * typeset. The typeset layout is a cache that points into the two item vectors, so changes to the
 * items or the font size drop it and DrawTypeset builds it again. Hit tests ask that layout and
 * turn its pointers back into indexes, so they find nothing until it has been built.
 */
#include "recognition/content/ContentLayer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ink/Canvas.h"
#include "ink/text/NumberText.h"

namespace {

bool IsIndex(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// Reads a count, then that many items one by one into temporaries: the count
// never sizes an allocation, and the read stops at the first bad item.
template <typename Item>
bool ReadItems(std::istream& in, std::vector<Item>& items)
{
    std::int32_t count = 0;
    // A negative count is read without a stream error, so the fail bit is set by hand to let the
    // caller see it.
    if (!(in >> count) || count < 0) {
        in.setstate(std::ios::failbit);
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        Item item;
        item.Read(in);
        if (in.fail()) {
            return false;
        }
        // Items read before a bad one stay in the vector, so callers should pass a temporary, as
        // ContentLayer::Read does.
        items.push_back(std::move(item));
    }
    return true;
}

}  // namespace

PageContentFactory ContentLayer::Factory()
{
    return [] { return std::make_unique<ContentLayer>(); };
}

// Swapping vectors keeps their elements in place, so each layout's pointers remain valid as long
// as it moves along with its groups and lines.
void ContentLayer::Swap(ContentLayer& other) noexcept
{
    std::swap(fontSize_, other.fontSize_);
    groups_.swap(other.groups_);
    lines_.swap(other.lines_);
    layout_.Swap(other.layout_);
}

void ContentLayer::DiscardLayout() noexcept
{
    // The old layout ends up in the local and is destroyed on return.
    ContentLayout empty;
    layout_.Swap(empty);
}

void ContentLayer::SetFontSize(double size)
{
    fontSize_ = size;
    DiscardLayout();
}

void ContentLayer::AddShapeGroup(ContentShapeGroup& group)
{
    // Growing the vector moves the groups the layout points at.
    DiscardLayout();
    groups_.emplace_back().Swap(group);
}

void ContentLayer::AddTextLine(ContentTextLine& line)
{
    DiscardLayout();
    lines_.emplace_back().Swap(line);
}

bool ContentLayer::HasTableGroup() const
{
    return std::any_of(groups_.begin(), groups_.end(), [](const ContentShapeGroup& group) {
        const Shape* shape = group.ChosenShape();
        return shape != nullptr && shape->KindName() == "table";
    });
}

// `chosen` and `labels` are written only on a hit; a miss leaves the caller's values alone.
int ContentLayer::HitTestShapeGroup(Point point, double limit, std::vector<std::string>& labels, int& chosen) const
{
    const ContentShapeGroup* nearest = layout_.NearestShapeGroup(point, limit);
    if (nearest == nullptr) {
        return -1;
    }
    chosen = nearest->Chosen();
    labels.clear();
    nearest->CandidateLabels(labels);
    // The layout points at elements of groups_ itself, so the pointer difference is the index. A
    // layout over copies would break this.
    return static_cast<int>(nearest - groups_.data());
}

int ContentLayer::HitTestTextLine(Point point, double limit, std::u16string& text) const
{
    const ContentTextLine* nearest = layout_.NearestTextLine(point, limit);
    if (nearest == nullptr) {
        return -1;
    }
    nearest->Text(text);
    return static_cast<int>(nearest - lines_.data());
}

void ContentLayer::ExchangeShapeChoice(int groupIndex, int& choice)
{
    if (!IsIndex(groupIndex, groups_.size())) {
        return;
    }
    groups_[static_cast<std::size_t>(groupIndex)].ExchangeChoice(choice);
    // The layout was built from the former choice, so it must go even though no group has moved.
    DiscardLayout();
}

void ContentLayer::ExchangeLineText(int lineIndex, std::u16string& text)
{
    if (!IsIndex(lineIndex, lines_.size())) {
        return;
    }
    lines_[static_cast<std::size_t>(lineIndex)].SwapText(text);
    DiscardLayout();
}

// Draws straight from the stored items and needs no layout. Lines come after the groups and so lie
// on top of them.
void ContentLayer::DrawOverInk(Canvas& canvas) const
{
    canvas.SetFontSize(static_cast<float>(fontSize_));
    for (const ContentShapeGroup& group : groups_) {
        group.DrawOverInk(canvas);
    }
    for (const ContentTextLine& line : lines_) {
        line.Draw(canvas);
    }
}

void ContentLayer::DrawTypeset(Canvas& canvas, const DiagramBeautifier& beautify)
{
    canvas.SetFontSize(static_cast<float>(fontSize_));
    // An existing layout is reused as it is, so `beautify` takes effect only on a call that builds
    // one.
    if (layout_.IsEmpty()) {
        layout_.Build(groups_, lines_, canvas, fontSize_, beautify);
    }
    layout_.Draw(canvas);
}

void ContentLayer::Read(std::istream& in)
{
    // Everything is read into locals first, so a failure at any point leaves the present content
    // and its layout untouched.
    double fontSize = 0.0;
    std::vector<ContentShapeGroup> groups;
    std::vector<ContentTextLine> lines;
    if (!(in >> fontSize)) {
        return;
    }
    // good() also refuses a stream that hit its end: a final line count of 0 without a newline
    // behind it is rejected, so the newline Write adds matters.
    if (!ReadItems(in, groups) || !ReadItems(in, lines) || !in.good()) {
        in.setstate(std::ios::failbit);
        return;
    }
    fontSize_ = fontSize;
    groups_.swap(groups);
    lines_.swap(lines);
    // The old layout points at the items just replaced.
    DiscardLayout();
}

// The order must match Read, with each count ahead of its items; a layer without items is the font
// size followed by two zero counts.
void ContentLayer::Write(std::ostream& out) const
{
    WriteGeneral6(out, fontSize_);
    out << '\n';
    WriteInteger(out, static_cast<std::int64_t>(groups_.size()));
    out << '\n';
    for (const ContentShapeGroup& group : groups_) {
        group.Write(out);
        out << '\n';
    }
    WriteInteger(out, static_cast<std::int64_t>(lines_.size()));
    out << '\n';
    for (const ContentTextLine& line : lines_) {
        line.Write(out);
        out << '\n';
    }
}
