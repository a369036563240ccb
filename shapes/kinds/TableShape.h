#pragma once

#include <optional>
#include <vector>

#include "shapes/Shape.h"

// The kind "table": a grid of ruled lines, held as the column boundaries (the
// x of each vertical line, left to right) and the row boundaries (the y of
// each horizontal line, top to bottom). Cells are numbered row by row.
//
// The geometric operations read the first and last boundary of each
// direction; a table with either list empty (the factory's default) has the
// empty box, contains nothing, has area 0 and is infinitely far away.
class TableShape : public RecognizedShape {
public:
    const std::vector<double>& Xs() const { return xs_; }
    const std::vector<double>& Ys() const { return ys_; }

    std::unique_ptr<Shape> Clone() const override;
    std::string KindName() const override;
    // nX, nY, the nX column boundaries, then the nY row boundaries.
    void GetParams(ShapeParams& params) const override;
    // Takes nX and nY (cut towards zero) and the boundaries after them, in
    // any order. Leaves the table unchanged when a count is negative, not
    // finite or asks for more values than the vector holds.
    void SetParams(const ShapeParams& params) override;
    // One stroke per ruled line.
    int StrokeCount() const override;
    // Every cell with one empty left-aligned paragraph, row by row.
    void Export(DocumentWriter& writer) const override;
    void Draw(Canvas& canvas) const override;
    void Translate(Point2d offset) override;
    Point2d Center() const override;
    double SquaredDistance(Point2d point) const override;
    Box2d BoundingBox() const override;
    bool Contains(Point2d point) const override;
    double Area() const override;
    // At least two boundaries in each direction, each list strictly increasing.
    bool IsValid() const override;

    // Accepts only a proper grid whose every line covers at least half of
    // each column or row it crosses. maxError is not used.
    double Fit(const ShapeRecognizerCore& core, double maxError) override;
    // The text form: nX, the column boundaries, nY, the row boundaries. A count
    // below 2 or a missing value fails the read and changes nothing.
    std::istream& ReadParams(std::istream& in) override;
    std::ostream& WriteParams(std::ostream& out) const override;

    // 0 when either direction has fewer than two boundaries.
    int CellCount() const;
    // Nothing for a cell number outside 0 ... CellCount() - 1.
    std::optional<Box2d> CellBox(int cell) const;
    std::optional<Point2d> CellCenter(int cell) const;
    // Redistributes the column widths and row heights (DistributeSizes) and
    // overwrites both size lists with the sizes used. False, and nothing
    // changed, unless there is one size per column and one per row.
    bool SetGrid(std::vector<double>& columnSizes, std::vector<double>& rowSizes);

private:
    bool IsEmpty() const { return xs_.empty() || ys_.empty(); }

    std::vector<double> xs_;
    std::vector<double> ys_;
};

// Gives every asked cell (size above 0) its size plus an equal share of the
// spare space, keeps the others' sizes, and moves the inner boundaries to
// match; the first and last boundary never move. boundaries holds one value
// more than sizes. sizes is overwritten with the sizes used. When the asked
// sizes do not fit, so that the boundaries would no longer increase, the
// boundaries stay and sizes receives their current sizes.
void DistributeSizes(std::vector<double>& boundaries, std::vector<double>& sizes);

// Every value above the one before it; true for fewer than two values.
bool IsStrictlyIncreasing(const std::vector<double>& values);
