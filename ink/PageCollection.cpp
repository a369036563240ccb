/*
 * Owns the pages of a note, moves them in and out, turns them and draws the paper's ruling. Pages
 * change hands by swapping contents or moving owning pointers, so strokes are not copied on the
 * way. New pages come from NewPage, which relies on the constructor having put a callable factory
 * in place. The ruling helpers take the page size in 64 bits, so their margins and steps cannot
 * overflow at extreme sizes, and convert to float only for the canvas.
 */
#include "ink/PageCollection.h"

#include <algorithm>
#include <utility>

#include "ink/Canvas.h"
#include "ink/DocumentWriter.h"
#include "ink/EmptyPageContent.h"

PageCollection::PageCollection() : PageCollection(EmptyPageContent::Factory()) {}

PageCollection::PageCollection(PageContentFactory makeContent) : makeContent_(std::move(makeContent))
{
    // Calling an empty std::function throws, so the fallback must be in place before the first
    // NewPage below.
    if (!makeContent_) {
        makeContent_ = EmptyPageContent::Factory();
    }
    pages_.push_back(NewPage());
}

PageCollection::~PageCollection() { DestroyPages(); }

void PageCollection::DestroyPages() noexcept
{
    // Removing from the back fixes the order as last page first; the vector's own destructor
    // promises no order.
    while (!pages_.empty()) {
        pages_.pop_back();
    }
}

void PageCollection::Swap(PageCollection& other) noexcept
{
    makeContent_.swap(other.makeContent_);
    pages_.swap(other.pages_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(paperStyle_, other.paperStyle_);
    std::swap(languageIndex_, other.languageIndex_);
}

void PageCollection::Clear()
{
    // The new collection is complete before the swap, so an exception while building it changes
    // nothing here. Afterwards it holds the old pages and destroys them on leaving the scope. The
    // factory is carried over.
    PageCollection fresh(makeContent_);
    Swap(fresh);
}

InkPage* PageCollection::Page(std::size_t index) { return IsPageIndex(index) ? pages_[index].get() : nullptr; }

const InkPage* PageCollection::Page(std::size_t index) const
{
    return IsPageIndex(index) ? pages_[index].get() : nullptr;
}

void PageCollection::SetPageSize(std::int32_t width, std::int32_t height)
{
    width_ = width;
    height_ = height;
}

std::unique_ptr<InkPage> PageCollection::NewPage() const { return std::make_unique<InkPage>(makeContent_()); }

void PageCollection::InsertPage(std::size_t index)
{
    if (index <= pages_.size()) {
        pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), NewPage());
    }
}

void PageCollection::DeletePage(std::size_t index)
{
    if (IsPageIndex(index)) {
        pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void PageCollection::InsertPageFrom(std::size_t index, InkPage& page)
{
    // Checked before the swap, so a bad index leaves the caller's page as it was.
    if (index > pages_.size()) {
        return;
    }
    std::unique_ptr<InkPage> inserted = NewPage();
    inserted->Swap(page);
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), std::move(inserted));
}

void PageCollection::TakePage(std::size_t index, InkPage& page)
{
    if (!IsPageIndex(index)) {
        return;
    }
    // Whatever `page` held before lands in the collection's slot and is destroyed with it by the
    // deletion.
    pages_[index]->Swap(page);
    DeletePage(index);
}

void PageCollection::ReplacePages(std::vector<std::unique_ptr<InkPage>> pages)
{
    if (pages.empty()) {
        return;
    }
    pages_.swap(pages);
    // The old pages go last first, as the collection's own destruction does.
    while (!pages.empty()) {
        pages.pop_back();
    }
}

void PageCollection::AppendPagesFrom(PageCollection& other)
{
    for (std::unique_ptr<InkPage>& page : other.pages_) {
        pages_.push_back(std::move(page));
    }
    // Moving left null pointers behind; clearing drops them, so `other` ends with no pages at all.
    other.pages_.clear();
}

void PageCollection::RotateAll(int angle)
{
    if (angle != 90 && angle != 180 && angle != 270) {
        return;
    }
    for (auto page = pages_.rbegin(); page != pages_.rend(); ++page) {
        (*page)->strokes.Rotate(width_, height_, angle);
        (*page)->areas.Rotate(width_, height_, angle);
    }
    // The size changes last because every page must turn within the old one. A 2100 x 2970 note
    // becomes 2970 x 2100 after 90 or 270 degrees and keeps its size after 180.
    if (angle != 180) {
        std::swap(width_, height_);
    }
}

bool PageCollection::HasTables() const
{
    return std::any_of(pages_.rbegin(), pages_.rend(),
                       [](const std::unique_ptr<InkPage>& page) { return page->Content().HasTableGroup(); });
}

bool PageCollection::HoldsContent() const
{
    // The size test guards front(): deleting or handing over pages can leave the collection empty,
    // which counts as no content.
    return pages_.size() > 1 || (pages_.size() == 1 && pages_.front()->HasAnything());
}

void PageCollection::WritePageSize(DocumentWriter& writer) const { writer.SetPageSize(width_, height_); }

namespace {

constexpr float kRulingPenSize = 4.0f;

void DrawHorizontal(Canvas& canvas, std::int64_t y, std::int64_t left, std::int64_t right)
{
    canvas.DrawLine(static_cast<float>(left), static_cast<float>(y), static_cast<float>(right),
                    static_cast<float>(y));
}

void DrawVertical(Canvas& canvas, std::int64_t x, std::int64_t top, std::int64_t bottom)
{
    canvas.DrawLine(static_cast<float>(x), static_cast<float>(top), static_cast<float>(x),
                    static_cast<float>(bottom));
}

void DrawSquareGrid(Canvas& canvas, std::int64_t width, std::int64_t height)
{
    canvas.SetPenColor(0xffe0e8ffu);
    // On a 2970 high page the lines run from y = 30 to y = 2930; a height of 40 or less gives
    // none.
    for (std::int64_t y = 30; y < height - 10; y += 50) {
        DrawHorizontal(canvas, y, 5, width - 6);
    }
    for (std::int64_t x = 30; x < width - 10; x += 50) {
        DrawVertical(canvas, x, 5, height - 6);
    }
}

void DrawFineRuling(Canvas& canvas, std::int64_t width, std::int64_t height)
{
    constexpr std::uint32_t kStrong = 0xffb0d0ffu;
    constexpr std::uint32_t kLight = 0xffe8f0ffu;
    // Zero matches neither colour, so the first line sets the pen; after that it is set only when
    // the colour changes.
    std::uint32_t current = 0;
    std::int64_t line = 0;
    for (std::int64_t y = 290; y < height - 170; y += 20, ++line) {
        // The fourth line and every fifth after it are the strong ones.
        const std::uint32_t colour = (line >= 3 && (line - 3) % 5 == 0) ? kStrong : kLight;
        if (colour != current) {
            canvas.SetPenColor(colour);
            current = colour;
        }
        DrawHorizontal(canvas, y, 5, width - 6);
    }
    canvas.SetPenColor(kStrong);
    // The step of 100 equals the distance between strong horizontals, so together they form
    // squares.
    for (std::int64_t x = 500; x < width - 10; x += 100) {
        DrawVertical(canvas, x, 5, height - 6);
    }
    canvas.SetPenColor(0xffff8080u);
    // Drawn after the other lines and at any page width; the verticals above start at 500 and
    // never fall on it.
    DrawVertical(canvas, 400, 5, height - 6);
}

void DrawWideRuling(Canvas& canvas, std::int64_t width, std::int64_t height)
{
    canvas.SetPenColor(0xffa0a0a0u);
    for (std::int64_t y = 200; y < height - 10; y += 100) {
        DrawHorizontal(canvas, y, 50, width - 51);
    }
}

}  // namespace

void PageCollection::DrawPaperBackground(Canvas& canvas) const
{
    // SetPaperStyle stores any number, so unknown styles are treated here like plain paper and
    // leave the canvas untouched.
    if (paperStyle_ < 1 || paperStyle_ > 3) {
        return;
    }
    canvas.SetHighQuality(false);
    canvas.SetPenSize(kRulingPenSize, kRulingPenSize);
    if (paperStyle_ == 1) {
        DrawSquareGrid(canvas, width_, height_);
    } else if (paperStyle_ == 2) {
        DrawFineRuling(canvas, width_, height_);
    } else {
        DrawWideRuling(canvas, width_, height_);
    }
    // High quality is switched on whatever it was before. The ruling's pen size and colour stay
    // set, so later drawing must choose its own.
    canvas.SetHighQuality(true);
}
