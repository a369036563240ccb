/*
 * Keeps a page's content pointer non-null: the constructor fills in a default and SwapContent
 * ignores null, so HasAnything can dereference it untested. Swapping exchanges pointers, leaving
 * content objects at their addresses.
 */
#include "ink/InkPage.h"

#include <utility>

#include "ink/EmptyPageContent.h"

InkPage::InkPage(std::unique_ptr<PageContent> content) : content_(std::move(content))
{
    if (content_ == nullptr) {
        content_ = std::make_unique<EmptyPageContent>();
    }
}

void InkPage::Swap(InkPage& other) noexcept
{
    strokes.Swap(other.strokes);
    areas.Swap(other.areas);
    content_.swap(other.content_);
    mailSubject.swap(other.mailSubject);
    mailRecipient.swap(other.mailRecipient);
}

void InkPage::SwapContent(std::unique_ptr<PageContent>& content) noexcept
{
    if (content != nullptr) {
        content_.swap(content);
    }
}

bool InkPage::HasAnything() const
{
    return !strokes.IsEmpty() || !areas.IsEmpty() || content_->HasContent();
}
