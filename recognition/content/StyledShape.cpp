/*
 * Keeps a pen with a shape it alone owns: copying clones the shape, and assignment swaps with its
 * by-value argument, which then destroys the old shape.
 */
#include "recognition/content/StyledShape.h"

#include <utility>

StyledShape::StyledShape(const PenStyle& pen, const Shape* shape)
    : pen_(pen), shape_(shape != nullptr ? shape->Clone() : nullptr)
{
}

StyledShape::StyledShape(const StyledShape& other) : StyledShape(other.pen_, other.shape_.get()) {}

void StyledShape::Swap(StyledShape& other) noexcept
{
    std::swap(pen_, other.pen_);
    shape_.swap(other.shape_);
}

void StyledShape::Draw(Canvas& canvas) const
{
    if (!shape_) {
        return;
    }
    pen_.ApplyToCanvas(canvas);
    shape_->Draw(canvas);
}
