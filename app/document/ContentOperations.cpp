/*
 * Supplies the answers for contents without a display layout: two questions pass on to
 * PageContent, the rest get fixed answers, and the corrections leave content and arguments
 * untouched.
 */
#include "app/document/ContentOperations.h"

#include "ink/PageContent.h"

namespace {
constexpr double kNewContentFontSize = 70.0;
}

bool ContentOperations::HasLayoutShapes(const PageContent& content) const
{
    // With no layout to look at, the content's shape groups decide.
    return content.HasShapeGroups();
}

bool ContentOperations::HasTextLines(const PageContent& content) const
{
    return content.HasTextLines();
}

double ContentOperations::FontSize(const PageContent&) const
{
    return kNewContentFontSize;
}

// The size is dropped, so FontSize keeps answering 70; a FontSizeAction run on such a content ends
// up holding 70.
void ContentOperations::SetFontSize(PageContent&, double) {}

void ContentOperations::ExchangeShapeChoice(PageContent&, int, int&) {}

void ContentOperations::ExchangeLineText(PageContent&, int, std::u16string&) {}

bool ContentOperations::ClearSelection(PageContent&)
{
    return false;
}

bool ContentOperations::SelectAllLines(PageContent&)
{
    return false;
}

bool ContentOperations::InvertSelection(PageContent&)
{
    return true;
}

bool ContentOperations::IsSelectionEmpty(const PageContent&) const
{
    return true;
}
