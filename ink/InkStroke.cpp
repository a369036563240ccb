/*
 * Combines a pen and a path into one stroke. Drawing sets up the pen on the canvas before the path
 * is drawn, and the text form holds the pen first, so Read and Write must keep that order.
 */
#include "ink/InkStroke.h"

InkStroke InkStroke::FromPoints(const PenStyle& strokePen, const Point* first, const Point* last)
{
    InkStroke stroke(strokePen);
    stroke.path.Assign(first, last);
    return stroke;
}

void InkStroke::Draw(Canvas& canvas) const
{
    pen.ApplyToCanvas(canvas);
    path.Draw(canvas);
}

void InkStroke::DrawHighlighted(Canvas& canvas) const
{
    pen.ApplyEnlargedToCanvas(canvas);
    path.Draw(canvas);
}

Box2d InkStroke::BoundingBox() const
{
    Box2d box;
    const IntRect points = path.BoundingBox();
    if (points.IsEmpty()) {
        return box;
    }
    // The pen reaches half its size beyond the points: x from 10 to 20 with width 4 gives 8 to 22.
    const double halfWidth = pen.width / 2.0;
    const double halfHeight = pen.height / 2.0;
    box.left = points.left - halfWidth;
    box.top = points.top - halfHeight;
    box.right = points.right + halfWidth;
    box.bottom = points.bottom + halfHeight;
    return box;
}

void InkStroke::Read(std::istream& in)
{
    PenStyle readPen;
    readPen.Read(in);
    // Any state bit stops the read, end of stream included, because the path must still follow.
    if (in.rdstate() != std::ios::goodbit) {
        return;
    }
    path.Read(in);
    if (in.rdstate() != std::ios::goodbit) {
        return;
    }
    // Taken over last, so a failed path read leaves the old pen.
    pen = readPen;
}

void InkStroke::Write(std::ostream& out) const
{
    pen.Write(out);
    path.Write(out);
}
