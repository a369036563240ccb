#pragma once

#include <string>

class PageContent;

// What the document does with a page's converted content beyond the questions
// PageContent answers: the corrections its undo actions exchange and the
// selection of its display layout. The program passes the operations of its
// content layer; the defaults serve contents that hold no layout (the stored
// answers, no selection, nothing to correct), such as EmptyPageContent.
class ContentOperations {
public:
    virtual ~ContentOperations() = default;

    // The display layout holds a shape entry; the content holds a text line.
    virtual bool HasLayoutShapes(const PageContent& content) const;
    virtual bool HasTextLines(const PageContent& content) const;

    // Page units; a new content's size is 70.
    virtual double FontSize(const PageContent& content) const;
    virtual void SetFontSize(PageContent& content, double size);
    // Exchange the group's chosen candidate (the line's text) with the argument,
    // so one call both undoes and redoes.
    virtual void ExchangeShapeChoice(PageContent& content, int group, int& candidate);
    virtual void ExchangeLineText(PageContent& content, int line, std::u16string& text);

    // The selection flags of the layout's text-line boxes; true when a flag changed
    // (InvertSelection always answers true).
    virtual bool ClearSelection(PageContent& content);
    virtual bool SelectAllLines(PageContent& content);
    virtual bool InvertSelection(PageContent& content);
    virtual bool IsSelectionEmpty(const PageContent& content) const;
};
