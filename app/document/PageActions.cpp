/*
 * Carries out and reverses the page changes held in the undo history. Inserting, removing,
 * rotating and the area list use separate steps for each direction; the other actions hold one
 * side of an exchange, so running DoRedo again reverses it. Pages are looked up by index on each
 * run, because other actions may remove or insert them in between. The indexes only fit if actions
 * are undone in the reverse order of their doing.
 */
#include "app/document/PageActions.h"

#include <cstddef>
#include <utility>

#include "app/document/ContentOperations.h"
#include "app/document/QuilloraTavloDoc.h"
#include "ink/PageCollection.h"

namespace {

// Names an existing element: with a count of 3, indexes 0 to 2 pass. Places where something is
// inserted compare with <= instead, since the position after the last element is valid there.
bool IsIndexOf(int index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

}  // namespace

// The document is kept as a plain pointer and not owned, so it must outlive the action.
PageAction::PageAction(CQuilloraTavloDoc& document, int page)
    : UndoableAction(document), page_(page), document_(&document)
{
}

// A negative index is caught before the cast, which would turn it into a huge number; the upper
// end is left to PageCollection.
InkPage* PageAction::Page() const
{
    return page_ < 0 ? nullptr : document_->Pages().Page(static_cast<std::size_t>(page_));
}

// kept_ starts as a new page from the document's collection, because TakePage and InsertPageFrom
// need a page object to work with.
RemovePageAction::RemovePageAction(CQuilloraTavloDoc& document, int page)
    : PageAction(document, page), kept_(document.Pages().NewPage())
{
}

void RemovePageAction::DoRedo()
{
    PageCollection& pages = Document().Pages();
    if (IsIndexOf(page_, pages.PageCount())) {
        pages.TakePage(static_cast<std::size_t>(page_), *kept_);
    }
}

void RemovePageAction::DoUndo()
{
    PageCollection& pages = Document().Pages();
    // The index may equal the count: removing page 2 of 3 leaves two pages, and undo puts it back
    // at position 2.
    if (page_ >= 0 && static_cast<std::size_t>(page_) <= pages.PageCount()) {
        pages.InsertPageFrom(static_cast<std::size_t>(page_), *kept_);
    }
}

void InsertPageAction::DoRedo()
{
    // Made on page 0, the action inserts at 1; undo deletes page 1 and returns the index to 0. The
    // step is taken even when the insertion is skipped, so that the one in DoUndo balances it.
    ++page_;
    PageCollection& pages = Document().Pages();
    if (page_ >= 0 && static_cast<std::size_t>(page_) <= pages.PageCount()) {
        pages.InsertPage(static_cast<std::size_t>(page_));
    }
}

void InsertPageAction::DoUndo()
{
    PageCollection& pages = Document().Pages();
    if (IsIndexOf(page_, pages.PageCount())) {
        pages.DeletePage(static_cast<std::size_t>(page_));
    }
    // Comes after the deletion, which needs the inserted page's index. PageIndex reports the
    // changed value too.
    --page_;
}

AddAreaAction::AddAreaAction(CQuilloraTavloDoc& document, int page, const PageArea& area)
    : PageAction(document, page), area_(area)
{
}

void AddAreaAction::DoRedo()
{
    if (InkPage* page = Page()) {
        page->areas.AddArea(area_);
    }
}

void AddAreaAction::DoUndo()
{
    InkPage* page = Page();
    // Relies on the added area being the last one again, which holds once later area changes have
    // been undone.
    if (page && !page->areas.IsEmpty()) {
        page->areas.RemoveLastArea();
    }
}

// The caller passes the area found at areaIndex; DoRedo does not copy it before removing, so undo
// restores exactly what was given here.
RemoveAreaAction::RemoveAreaAction(CQuilloraTavloDoc& document, int page, int areaIndex, const PageArea& area)
    : PageAction(document, page), areaIndex_(areaIndex), area_(area)
{
}

void RemoveAreaAction::DoRedo()
{
    InkPage* page = Page();
    if (page && IsIndexOf(areaIndex_, page->areas.Count())) {
        page->areas.RemoveArea(static_cast<std::size_t>(areaIndex_));
    }
}

void RemoveAreaAction::DoUndo()
{
    InkPage* page = Page();
    // Equality is allowed, because the removed area may have been the last.
    if (page && areaIndex_ >= 0 && static_cast<std::size_t>(areaIndex_) <= page->areas.Count()) {
        page->areas.InsertArea(static_cast<std::size_t>(areaIndex_), area_);
    }
}

// The candidate is the new choice at first; after each run it holds the one that was replaced.
ShapeChoiceAction::ShapeChoiceAction(CQuilloraTavloDoc& document, int page, int group, int candidate)
    : PageAction(document, page), group_(group), candidate_(candidate)
{
}

void ShapeChoiceAction::DoRedo()
{
    if (InkPage* page = Page()) {
        Document().Operations().ExchangeShapeChoice(page->Content(), group_, candidate_);
    }
}

EditTextAction::EditTextAction(CQuilloraTavloDoc& document, int page, int line, std::u16string text)
    : PageAction(document, page), line_(line), text_(std::move(text))
{
}

void EditTextAction::DoRedo()
{
    // If the page is missing, text_ keeps its value and no exchange takes place.
    if (InkPage* page = Page()) {
        Document().Operations().ExchangeLineText(page->Content(), line_, text_);
    }
}

FontSizeAction::FontSizeAction(CQuilloraTavloDoc& document, int page, double size)
    : PageAction(document, page), size_(size)
{
}

void FontSizeAction::DoRedo()
{
    if (InkPage* page = Page()) {
        ContentOperations& operations = Document().Operations();
        // The old size is read before it is overwritten. With 70 on the page and 50 kept, redo
        // leaves 50 and 70, and undo swaps them back.
        const double old = operations.FontSize(page->Content());
        operations.SetFontSize(page->Content(), size_);
        size_ = old;
    }
}

// Takes ownership of the new content; after the first run the action owns the page's former
// content instead.
ConversionResultAction::ConversionResultAction(CQuilloraTavloDoc& document, int page,
                                               std::unique_ptr<PageContent> content)
    : PageAction(document, page), content_(std::move(content))
{
}

void ConversionResultAction::DoRedo()
{
    if (InkPage* page = Page()) {
        page->SwapContent(content_);
    }
}

InkEditAction::InkEditAction(CQuilloraTavloDoc& document, int page, StrokeList strokes)
    : PageAction(document, page), strokes_(std::move(strokes))
{
}

void InkEditAction::DoRedo()
{
    if (InkPage* page = Page()) {
        // Swaps the whole stroke lists, so the action then holds the page's earlier strokes.
        page->strokes.Swap(strokes_);
    }
}

AreaSettingsAction::AreaSettingsAction(CQuilloraTavloDoc& document, int page, int areaIndex,
                                       const AreaSettings& settings)
    : PageAction(document, page), areaIndex_(areaIndex), settings_(settings)
{
}

void AreaSettingsAction::DoRedo()
{
    InkPage* page = Page();
    // The area must still exist, so the index has to be below the count.
    if (page && IsIndexOf(areaIndex_, page->areas.Count())) {
        page->areas.GetArea(static_cast<std::size_t>(areaIndex_)).ExchangeSettings(settings_);
    }
}

RotatePagesAction::RotatePagesAction(CQuilloraTavloDoc& document) : UndoableAction(document), document_(&document) {}

void RotatePagesAction::DoRedo()
{
    document_->Pages().RotateAll(90);
}

void RotatePagesAction::DoUndo()
{
    // Another 270 degrees completes the turn: 90 + 270 = 360, which brings the pages back to where
    // they were.
    document_->Pages().RotateAll(270);
}
