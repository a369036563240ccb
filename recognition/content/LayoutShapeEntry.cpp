/*
 * Pairs a borrowed shape group with a styled copy of its chosen shape; new parameters reach only
 * the copy, and drawing picks ink or copy.
 */
#include "recognition/content/LayoutShapeEntry.h"

#include "recognition/content/ContentShapeGroup.h"

LayoutShapeEntry::LayoutShapeEntry(const ContentShapeGroup& group) : group_(&group), styled_(group.MakeStyledShape()) {}

void LayoutShapeEntry::ApplyParams(const ShapeParams& params)
{
    if (Shape* shape = styled_.GetShape()) {
        shape->SetParamsIfValid(params);
    }
}

void LayoutShapeEntry::Draw(Canvas& canvas) const
{
    if (group_->ShowsInk()) {
        group_->Strokes().Draw(canvas);
        return;
    }
    styled_.Draw(canvas);
}
