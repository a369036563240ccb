#pragma once

#include "ink/PageContent.h"

// The content of a page that holds no conversion: a font size and no groups or
// lines. Collections made without a content factory use it, so the ink model
// loads and saves documents on its own; such a collection reads only pages
// whose content is empty, and fails on any other instead of dropping it.
class EmptyPageContent final : public PageContent {
public:
    static constexpr double kDefaultFontSize = 70.0;

    static PageContentFactory Factory();

    double FontSize() const { return fontSize_; }

    // The empty form: the font size, then the group count 0 and the line count 0,
    // each on its own line ("70\n0\n0\n" for a new page). Any other count fails.
    void Read(std::istream& in) override;
    void Write(std::ostream& out) const override;

    bool HasShapeGroups() const override { return false; }
    bool HasTextLines() const override { return false; }
    bool HasTableGroup() const override { return false; }

private:
    double fontSize_ = kDefaultFontSize;
};
