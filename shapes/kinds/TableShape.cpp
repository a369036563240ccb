/*
 * Finds a ruled grid in ink and keeps it as two boundary lists, xs_ and ys_, which the drawing,
 * hit-testing, export and cell methods work from. Fit fills the lists from stroke pieces that are
 * sorted, merged and tested as a grid, while SetParams and ReadParams fill them from plain numbers
 * without checking their order. IsValid is therefore the test for a usable grid, whichever way the
 * lists were filled. The outline methods take the first and last entries as the table's edges, and
 * the cell methods work on neighbouring entries. SetGrid passes each list to DistributeSizes,
 * which moves the inner boundaries alone.
 */
#include "shapes/kinds/TableShape.h"

#include <cmath>
#include <limits>

#include "ink/Canvas.h"
#include "ink/DocumentWriter.h"
#include "ink/text/NumberText.h"
#include "shapes/fits/CornerSplit.h"
#include "shapes/fits/PolygonOutline.h"
#include "shapes/ShapeRecognizerCore.h"
#include "shapes/fits/TableFit.h"

namespace {

// Columns and rows narrower than this are not a table.
constexpr double kMinCellSize = 20.0;
// Each ruled line must cover at least this part of every column or row it crosses.
constexpr double kMinCoverage = 0.5;

// A count from a parameter vector: cut towards zero, refused when negative,
// not finite or above what the vector can hold.
std::optional<std::size_t> ParamCount(double value, std::size_t available)
{
    // NaN would slip through both comparisons below, since each is false for it, and converting it
    // to an integer is undefined.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // 3.9 counts as 3, and -0.5 becomes negative zero, which is not below zero and so counts as 0.
    const double count = std::trunc(value);
    if (count < 0.0 || count > static_cast<double>(available)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(count);
}

// A count and that many values; nothing (and the stream failed) when the count
// is below 2 or a value is missing. Values are read one by one, so a damaged
// count cannot size an allocation.
std::optional<std::vector<double>> ReadBoundaries(std::istream& in)
{
    int count = 0;
    if (!(in >> count)) {
        return std::nullopt;
    }
    // Reading the integer succeeded here, so the stream has to be failed by hand for the caller to
    // notice.
    if (count < 2) {
        in.setstate(std::ios::failbit);
        return std::nullopt;
    }
    return ReadParamValues(in, count);
}

// The count goes first because ReadBoundaries needs it to know where the list ends.
void WriteBoundaries(std::ostream& out, const std::vector<double>& values)
{
    out << ' ';
    WriteInteger(out, static_cast<std::int64_t>(values.size()));
    for (double value : values) {
        WriteParamValue(out, value);
    }
}

bool CellsAtLeast(const std::vector<double>& boundaries, double size)
{
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty list. Fewer than
    // two boundaries pass. With size 20, the boundaries 0, 20, 35 fail on the second gap of 15,
    // while the gap of exactly 20 is accepted.
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
        if (boundaries[i + 1] - boundaries[i] < size) {
            return false;
        }
    }
    return true;
}

// Every line covers enough of every cell between the boundaries across it.
bool LinesCoverCells(const std::vector<TableLine>& lines, const std::vector<double>& across)
{
    for (const TableLine& line : lines) {
        // Coverage is tested cell by cell, not over the whole line. With boundaries 0, 100, 200, a
        // line drawn from 0 to 140 covers 70% overall but only 40% of the second cell, so it
        // fails.
        for (std::size_t i = 0; i + 1 < across.size(); ++i) {
            if (line.Coverage(across[i], across[i + 1]) < kMinCoverage) {
                return false;
            }
        }
    }
    return true;
}

std::vector<double> Positions(const std::vector<TableLine>& lines)
{
    std::vector<double> positions;
    positions.reserve(lines.size());
    // The order of the lines is kept, so the result increases only if the lines were sorted
    // beforehand.
    for (const TableLine& line : lines) {
        positions.push_back(line.Position());
    }
    return positions;
}

}  // namespace

std::unique_ptr<Shape> TableShape::Clone() const
{
    return std::make_unique<TableShape>(*this);
}

std::string TableShape::KindName() const
{
    return "table";
}

void TableShape::GetParams(ShapeParams& params) const
{
    // Both counts come before any boundary, so that SetParams can tell where xs_ ends. Three
    // columns lines and two row lines give seven values: 3, 2, three x, two y.
    params.push_back(static_cast<double>(xs_.size()));
    params.push_back(static_cast<double>(ys_.size()));
    params.insert(params.end(), xs_.begin(), xs_.end());
    params.insert(params.end(), ys_.begin(), ys_.end());
}

void TableShape::SetParams(const ShapeParams& params)
{
    if (params.size() < 2) {
        return;
    }
    // The size check above keeps this unsigned subtraction from wrapping.
    const std::size_t available = params.size() - 2;
    const std::optional<std::size_t> nX = ParamCount(params[0], available);
    const std::optional<std::size_t> nY = ParamCount(params[1], available);
    // Each count fits on its own by now, but together they may not: with 6 values available,
    // counts of 4 and 3 are refused. Neither count exceeds available, and nothing has been
    // assigned yet, so a refusal leaves the old grid whole.
    if (!nX || !nY || *nX + *nY > available) {
        return;
    }
    const auto firstX = params.begin() + 2;
    const auto firstY = firstX + static_cast<std::ptrdiff_t>(*nX);
    // Values beyond the two lists are ignored, and a count of 0 empties its list.
    xs_.assign(firstX, firstY);
    ys_.assign(firstY, firstY + static_cast<std::ptrdiff_t>(*nY));
}

int TableShape::StrokeCount() const
{
    return static_cast<int>(xs_.size() + ys_.size());
}

void TableShape::Export(DocumentWriter& writer) const
{
    if (IsEmpty()) {
        return;
    }
    // Starting at 1 pairs each boundary with the one before it, so a single row boundary writes no
    // rows.
    for (std::size_t i = 1; i < ys_.size(); ++i) {
        writer.BeginTableRow(xs_.front(), ys_.front(), ys_[i - 1], ys_[i]);
        for (std::size_t j = 1; j < xs_.size(); ++j) {
            // A cell is described by the table's left edge and the cell's own right boundary, not
            // by its two sides.
            writer.AddTableCell(xs_.front(), xs_[j]);
            writer.BeginParagraph(0);
            writer.EndParagraph();
            writer.EndTableCell();
        }
        writer.EndTableRow();
    }
}

void TableShape::Draw(Canvas& canvas) const
{
    if (IsEmpty()) {
        return;
    }
    const auto top = static_cast<float>(ys_.front());
    const auto bottom = static_cast<float>(ys_.back());
    const auto left = static_cast<float>(xs_.front());
    const auto right = static_cast<float>(xs_.back());
    for (auto x = xs_.rbegin(); x != xs_.rend(); ++x) {
        canvas.DrawLine(static_cast<float>(*x), top, static_cast<float>(*x), bottom);
    }
    for (auto y = ys_.rbegin(); y != ys_.rend(); ++y) {
        canvas.DrawLine(left, static_cast<float>(*y), right, static_cast<float>(*y));
    }
}

void TableShape::Translate(Point2d offset)
{
    // One offset for the whole list keeps the cell sizes, apart from rounding.
    for (double& x : xs_) {
        x += offset.x;
    }
    for (double& y : ys_) {
        y += offset.y;
    }
}

Point2d TableShape::Center() const
{
    if (IsEmpty()) {
        return {};
    }
    return {(xs_.front() + xs_.back()) / 2.0, (ys_.front() + ys_.back()) / 2.0};
}

double TableShape::SquaredDistance(Point2d point) const
{
    double best = std::numeric_limits<double>::max();
    if (IsEmpty()) {
        return best;
    }
    // The distance is to the ruled lines, not to the area, so a point inside a cell is not at 0.
    // For one cell from 0 to 100 both ways, the point (50, 50) gives 2500.
    for (double x : xs_) {
        best = std::min(best, SquaredSegmentDistance(point, {x, ys_.front()}, {x, ys_.back()}));
    }
    for (double y : ys_) {
        best = std::min(best, SquaredSegmentDistance(point, {xs_.front(), y}, {xs_.back(), y}));
    }
    return best;
}

Box2d TableShape::BoundingBox() const
{
    Box2d box;
    if (!IsEmpty()) {
        box.left = xs_.front();
        box.top = ys_.front();
        box.right = xs_.back();
        box.bottom = ys_.back();
    }
    return box;
}

bool TableShape::Contains(Point2d point) const
{
    return !IsEmpty() && xs_.front() <= point.x && point.x <= xs_.back() && ys_.front() <= point.y &&
           point.y <= ys_.back();
}

double TableShape::Area() const
{
    if (IsEmpty()) {
        return 0.0;
    }
    return (ys_.back() - ys_.front()) * (xs_.back() - xs_.front());
}

bool TableShape::IsValid() const
{
    return xs_.size() >= 2 && ys_.size() >= 2 && IsStrictlyIncreasing(xs_) && IsStrictlyIncreasing(ys_);
}

double TableShape::Fit(const ShapeRecognizerCore& core, double)
{
    // Written as a negation so that a NaN weight is rejected along with zero.
    if (!(core.LineFit().Moments().w > 0.0)) {
        return kRejected;
    }
    const double diagonal = core.BoundingBox().DiagonalLength();
    // The split tolerance below grows with the ink: a diagonal of 500 gives 20.
    TableFit fit;
    // The corner split leaves dots out; AddPiece would drop them anyway.
    const LineFitList pieces = SplitAtCorners(core.Strokes(), 0.04 * diagonal, core.PieceCache());
    for (const LineFitGroup& piece : pieces.Groups()) {
        fit.AddPiece(piece);
    }
    // Sorting has to come before Positions is called, because the boundary lists take over this
    // order.
    fit.SortByPosition();
    if (!fit.IsGrid()) {
        return kRejected;
    }
    // Merging can change the set of lines, so the grid test is repeated on the result.
    fit.MergeLines();
    if (!fit.IsGrid()) {
        return kRejected;
    }
    // Kept even when the checks below reject them.
    xs_ = Positions(fit.Vertical());
    ys_ = Positions(fit.Horizontal());
    // Passing this also makes both lists strictly increasing, as IsValid requires, since
    // neighbours then differ by at least 20.
    if (!CellsAtLeast(xs_, kMinCellSize) || !CellsAtLeast(ys_, kMinCellSize)) {
        return kRejected;
    }
    // Each set of lines is measured against the other direction's boundaries: horizontal lines
    // across columns, vertical lines across rows.
    if (!LinesCoverCells(fit.Horizontal(), xs_) || !LinesCoverCells(fit.Vertical(), ys_)) {
        return kRejected;
    }
    // The cost is taken relative to the squared diagonal. A cost of 200 on a diagonal of 100 gives
    // 200 * 50 / 10000 = 1.
    return fit.Cost() * 50.0 / (diagonal * diagonal);
}

std::istream& TableShape::ReadParams(std::istream& in)
{
    std::optional<std::vector<double>> xs = ReadBoundaries(in);
    if (!xs) {
        return in;
    }
    std::optional<std::vector<double>> ys = ReadBoundaries(in);
    if (!ys) {
        return in;
    }
    // Both lists were read into locals first, so a failure in the second one cannot leave new
    // columns with old rows.
    xs_ = std::move(*xs);
    ys_ = std::move(*ys);
    return in;
}

std::ostream& TableShape::WriteParams(std::ostream& out) const
{
    WriteBoundaries(out, xs_);
    WriteBoundaries(out, ys_);
    return out;
}

int TableShape::CellCount() const
{
    // Without this, size() - 1 would wrap for an empty list.
    if (xs_.size() < 2 || ys_.size() < 2) {
        return 0;
    }
    const std::size_t cells = (xs_.size() - 1) * (ys_.size() - 1);
    return cells > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                             : static_cast<int>(cells);
}

std::optional<Box2d> TableShape::CellBox(int cell) const
{
    // An incomplete table has 0 cells, so every number is refused here and the division below
    // never sees zero columns.
    if (cell < 0 || cell >= CellCount()) {
        return std::nullopt;
    }
    const std::size_t columns = xs_.size() - 1;
    // With three columns, cell 5 lies in column 2 of row 1, both counted from 0.
    const std::size_t column = static_cast<std::size_t>(cell) % columns;
    const std::size_t row = static_cast<std::size_t>(cell) / columns;
    Box2d box;
    box.left = xs_[column];
    box.top = ys_[row];
    box.right = xs_[column + 1];
    box.bottom = ys_[row + 1];
    return box;
}

std::optional<Point2d> TableShape::CellCenter(int cell) const
{
    const std::optional<Box2d> box = CellBox(cell);
    if (!box) {
        return std::nullopt;
    }
    return Point2d{(box->left + box->right) / 2.0, (box->top + box->bottom) / 2.0};
}

bool TableShape::SetGrid(std::vector<double>& columnSizes, std::vector<double>& rowSizes)
{
    // Both lists are checked before either is touched, so columns are never changed without rows.
    if (xs_.size() < 2 || ys_.size() < 2 || columnSizes.size() != xs_.size() - 1 ||
        rowSizes.size() != ys_.size() - 1) {
        return false;
    }
    DistributeSizes(xs_, columnSizes);
    DistributeSizes(ys_, rowSizes);
    return true;
}

void DistributeSizes(std::vector<double>& boundaries, std::vector<double>& sizes)
{
    const std::size_t n = sizes.size();
    if (boundaries.size() != n + 1) {
        return;
    }
    // The spare space is the sum of old size minus asked size, and is negative when more is asked
    // than there is. Boundaries 0, 100, 200, 300 with sizes 40, 0, 100 give 60 + 0 = 60, shared by
    // two cells.
    double spare = 0.0;
    int asked = 0;
    for (std::size_t i = n; i-- > 0;) {
        if (sizes[i] > 0.0) {
            spare += (boundaries[i + 1] - boundaries[i]) - sizes[i];
            ++asked;
        }
    }
    std::vector<double> used(n);
    for (std::size_t i = n; i-- > 0;) {
        // The division runs only for an asked cell, so asked is at least 1. The example gives 70,
        // 100 and 130, which still add up to 300.
        used[i] = sizes[i] > 0.0 ? sizes[i] + spare / asked : boundaries[i + 1] - boundaries[i];
    }
    std::vector<double> moved = boundaries;
    // Works from the fixed last boundary leftwards: 300 - 130 = 170, then 170 - 100 = 70. Index 0
    // is left alone, and the first cell comes out right because the total is unchanged.
    for (std::size_t i = n; i-- > 1;) {
        moved[i] = moved[i + 1] - used[i];
    }
    // Sizes that do not fit would fold the grid over itself; the table keeps
    // its cells instead.
    if (IsStrictlyIncreasing(boundaries) && !IsStrictlyIncreasing(moved)) {
        // Boundaries 0, 100, 200 with sizes 500 and 100 end here: the shares of -200 give 300 and
        // -100, which would put the middle boundary at 300. The caller gets 100 and 100 back.
        for (std::size_t i = 0; i < n; ++i) {
            sizes[i] = boundaries[i + 1] - boundaries[i];
        }
        return;
    }
    boundaries = std::move(moved);
    sizes = std::move(used);
}

bool IsStrictlyIncreasing(const std::vector<double>& values)
{
    for (std::size_t i = 1; i < values.size(); ++i) {
        // The negated test also fails on NaN, and equal neighbours fail too.
        if (!(values[i] > values[i - 1])) {
            return false;
        }
    }
    return true;
}
