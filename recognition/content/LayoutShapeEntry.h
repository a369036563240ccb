#pragma once

#include "recognition/content/StyledShape.h"
#include "shapes/Shape.h"

class Canvas;
class ContentShapeGroup;

// The display layout's own copy of a shape group's chosen shape, with the pen of
// the group's first stroke: what the layout tidies, resizes and draws. The group
// is borrowed from the content layer.
class LayoutShapeEntry {
public:
    explicit LayoutShapeEntry(const ContentShapeGroup& group);

    const ContentShapeGroup& Group() const { return *group_; }
    const StyledShape& Styled() const { return styled_; }
    // The copy; null when the group has no chosen candidate.
    Shape* GetShape() { return styled_.GetShape(); }
    const Shape* GetShape() const { return styled_.GetShape(); }

    // Applied only when the values describe a proper shape.
    void ApplyParams(const ShapeParams& params);
    // The group's ink when its chosen kind is "drawing", else the copy in its pen.
    void Draw(Canvas& canvas) const;

private:
    const ContentShapeGroup* group_;
    StyledShape styled_;
};
