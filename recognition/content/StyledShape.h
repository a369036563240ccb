#pragma once

#include <memory>

#include "ink/PenStyle.h"
#include "shapes/Shape.h"

class Canvas;

// A shape with the pen of the ink it came from. It owns its own copy of the
// shape, so the display layout can tidy it without touching the stored content.
// The shape may be absent (a group without candidates); such a value draws
// nothing.
class StyledShape {
public:
    StyledShape() = default;
    // Clones the shape; a null shape gives none.
    StyledShape(const PenStyle& pen, const Shape* shape);
    StyledShape(const StyledShape& other);
    StyledShape(StyledShape&& other) noexcept = default;
    StyledShape& operator=(StyledShape other) noexcept
    {
        Swap(other);
        return *this;
    }
    ~StyledShape() = default;

    void Swap(StyledShape& other) noexcept;

    const PenStyle& Pen() const { return pen_; }
    const Shape* GetShape() const { return shape_.get(); }
    Shape* GetShape() { return shape_.get(); }

    // The pen, then the shape.
    void Draw(Canvas& canvas) const;

private:
    PenStyle pen_;
    std::unique_ptr<Shape> shape_;
};
