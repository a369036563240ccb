#include "layout/tables/LineFrames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

#include "ink/NumericConversions.h"
#include "layout/search/StrokeGroupClassification.h"
#include "shapes/ShapeRecognizerCore.h"
#include "shapes/kinds/DrawingShape.h"
#include "shapes/kinds/LineShape.h"

namespace {

constexpr std::size_t kDrawingWeight = 0;
constexpr std::size_t kLineWeight = 1;

// Whether the weights switch every kind off but the drawing and the line.
// Switched-off kinds neither fit nor rank, so the classifier's answer is then
// that of the two models alone, which come first in model order.
bool OnlyDrawingAndLine(const ShapeKindWeights& weights)
{
    for (std::size_t k = 0; k < weights.size(); ++k) {
        if (k != kDrawingWeight && k != kLineWeight && !(weights[k] <= 0.0)) {
            return false;
        }
    }
    return true;
}

// The line's error limit when only the drawing (error 1) and the line are on:
// the drawing's score is the threshold, weight / (1 + weight).
double LineErrorLimitOf(const ShapeKindWeights& weights)
{
    const double drawing = weights[kDrawingWeight];
    const double line = weights[kLineWeight];
    if (!OnlyDrawingAndLine(weights) || !(drawing > 0.0) || !(line > 0.0)) {
        return std::numeric_limits<double>::infinity();
    }
    return line / (drawing / (1.0 + drawing)) - line;
}

// The classifier over the two models alone: the same fits, scores and
// ranking, without making and looking up the ten kinds that are off.
std::optional<LineEnds> DrawingOrLine(std::span<const std::int32_t> pieceNumbers, const StrokeRecordArray& pieces,
                                      const ShapeKindWeights& weights)
{
    std::vector<std::unique_ptr<RecognizedShape>> models;
    models.push_back(std::make_unique<DrawingShape>());
    models.push_back(std::make_unique<LineShape>());
    models[0]->SetWeight(weights[kDrawingWeight]);
    models[1]->SetWeight(weights[kLineWeight]);
    ShapeRecognizerCore core(std::move(models));
    for (const std::int32_t number : pieceNumbers) {
        core.AddPoints(pieces[static_cast<std::size_t>(number)].View());
        core.EndStroke();
    }
    // The line's own fit skips its raster when its segment error already
    // keeps it below the drawing.
    core.Recognize(1);
    if (core.Ranking().empty() || core.Ranking().front() != 1) {
        return std::nullopt;
    }
    ShapeParams params;
    core.Model(1).GetParams(params);
    return LineEnds{params[0], params[1], params[2], params[3]};
}

std::optional<LineEnds> ClassifyAsLine(std::span<const std::int32_t> pieceNumbers, const StrokeRecordArray& pieces,
                                       const LayoutParams& params)
{
    if (OnlyDrawingAndLine(params.weights)) {
        return DrawingOrLine(pieceNumbers, pieces, params.weights);
    }
    ShapeGroupResult result;
    int strokeCount = 0;
    ClassifyStrokeGroup(result, pieceNumbers, pieces, strokeCount, params.weights);
    if (result.kind != "line" || result.params.size() < 4) {
        return std::nullopt;
    }
    return LineEnds{result.params[0], result.params[1], result.params[2], result.params[3]};
}

LineBox BoxOf(const LineEnds& line)
{
    return {SaturatingToInt(std::min(line.x1, line.x2)), SaturatingToInt(std::min(line.y1, line.y2)),
            SaturatingToInt(std::max(line.x1, line.x2)), SaturatingToInt(std::max(line.y1, line.y2))};
}

LineBox UnionOf(const LineBox& a, const LineBox& b)
{
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

// The box with x and y exchanged, so that one growth rule serves both axes.
LineBox Transposed(const LineBox& box)
{
    return {box.minY, box.minX, box.maxY, box.maxX};
}

std::int64_t AbsoluteDifference(std::int64_t a, std::int64_t b)
{
    return std::llabs(a - b);
}

// The rule for a piece that no longer fits one line with the frame, stated for
// a horizontal frame: the piece's centre lies along the frame's axis and one
// of its ends is within 20 units of the frame's other end. The sums and
// products are 64-bit, as the boxes may hold any int.
bool ExtendsAlongX(const LineBox& frame, const LineBox& piece)
{
    const std::int64_t cx = (std::int64_t{piece.minX} + piece.maxX) - (std::int64_t{frame.minX} + frame.maxX);
    const std::int64_t cy = (std::int64_t{piece.minY} + piece.maxY) - (std::int64_t{frame.minY} + frame.maxY);
    const bool alongAxis = std::llabs(cx) > 10 * std::llabs(cy);
    const bool endsMeet = AbsoluteDifference(piece.minX, frame.maxX) < 20 || AbsoluteDifference(frame.minX, piece.maxX) < 20;
    return alongAxis && endsMeet;
}

enum class FrameAxis { horizontal, vertical };

bool ExtendsFrame(FrameAxis axis, const LineBox& frame, const LineBox& piece)
{
    return axis == FrameAxis::horizontal ? ExtendsAlongX(frame, piece)
                                         : ExtendsAlongX(Transposed(frame), Transposed(piece));
}

// One pass over the list; true when it took a piece.
bool GrowFrameOnce(FrameAxis axis, LineFrame& frame, PieceLineFits& fits, PieceList& lines)
{
    InkExtent frameInk;
    for (const std::int32_t piece : frame.pieces) {
        frameInk.Add(fits.ExtentOf(piece));
    }
    bool absorbed = false;
    for (auto it = lines.begin(); it != lines.end();) {
        const std::int32_t piece = *it;
        const InkExtent& pieceInk = fits.ExtentOf(piece);
        // A piece far from the frame is no line with it: the fit is spared.
        if (!SurelyNotOneLine(frameInk, pieceInk, fits.LineErrorLimit())) {
            frame.pieces.push_back(piece);
            if (const std::optional<LineEnds> chain = ClassifyAsLine(frame.pieces, fits.Pieces(), fits.Params())) {
                frame.box = BoxOf(*chain);
                frameInk.Add(pieceInk);
                it = lines.erase(it);
                absorbed = true;
                continue;
            }
            frame.pieces.pop_back();
        }
        const std::optional<LineEnds>& own = fits.LineOf(piece);
        if (own && ExtendsFrame(axis, frame.box, BoxOf(*own))) {
            frame.box = UnionOf(frame.box, BoxOf(*own));
            frame.pieces.push_back(piece);
            frameInk.Add(pieceInk);
            it = lines.erase(it);
            absorbed = true;
            continue;
        }
        ++it;
    }
    return absorbed;
}

void GrowFrame(FrameAxis axis, LineFrame& frame, PieceLineFits& fits, PieceList& lines)
{
    while (GrowFrameOnce(axis, frame, fits, lines)) {
    }
}

void BuildFrames(FrameAxis axis, PieceLineFits& fits, PieceList& lines, LineFrameList& frames)
{
    while (!lines.empty()) {
        LineFrame frame;
        frame.pieces.push_back(lines.front());
        lines.pop_front();
        // Every listed piece was classified as a line under the same
        // parameters, and the classifier keeps no state, so this holds.
        if (const std::optional<LineEnds>& line = fits.LineOf(frame.pieces.front())) {
            frame.box = BoxOf(*line);
        }
        GrowFrame(axis, frame, fits, lines);
        frames.push_back(std::move(frame));
    }
}

}  // namespace

PieceLineFits::PieceLineFits(const StrokeRecordArray& pieces, const LayoutParams& params)
    : pieces_(pieces),
      params_(params),
      lineErrorLimit_(LineErrorLimitOf(params.weights)),
      lines_(pieces.size()),
      known_(pieces.size(), false),
      extents_(pieces.size()),
      measured_(pieces.size(), false)
{
}

const InkExtent& PieceLineFits::ExtentOf(std::int32_t piece)
{
    const auto slot = static_cast<std::size_t>(piece);
    if (!measured_[slot]) {
        extents_[slot].Add(pieces_[slot].points);
        measured_[slot] = true;
    }
    return extents_[slot];
}

const std::optional<LineEnds>& PieceLineFits::LineOf(std::int32_t piece)
{
    const auto slot = static_cast<std::size_t>(piece);
    if (!known_[slot]) {
        const std::int32_t alone[] = {piece};
        lines_[slot] = ClassifyAsLine(alone, pieces_, params_);
        known_[slot] = true;
    }
    return lines_[slot];
}

std::optional<LineEnds> ClassifyPiecesAsLine(std::span<const std::int32_t> pieceNumbers,
                                             const StrokeRecordArray& pieces, const LayoutParams& params)
{
    return ClassifyAsLine(pieceNumbers, pieces, params);
}

std::optional<LineBox> FitPiecesAsLine(std::span<const std::int32_t> pieceNumbers, const StrokeRecordArray& pieces,
                                       const LayoutParams& params)
{
    const std::optional<LineEnds> line = ClassifyAsLine(pieceNumbers, pieces, params);
    if (!line) {
        return std::nullopt;
    }
    return BoxOf(*line);
}

void ClassifyLineStrokes(const StrokeRecordArray& pieces, const LayoutParams& params, PieceList& horizontal,
                         PieceList& vertical)
{
    PieceLineFits fits(pieces, params);
    ClassifyLineStrokes(fits, horizontal, vertical);
}

void ClassifyLineStrokes(PieceLineFits& fits, PieceList& horizontal, PieceList& vertical)
{
    const auto pieceCount = static_cast<std::int32_t>(fits.Pieces().size());
    for (std::int32_t piece = 0; piece < pieceCount; ++piece) {
        const std::optional<LineEnds>& line = fits.LineOf(piece);
        if (!line) {
            continue;
        }
        const double width = std::fabs(line->x1 - line->x2);
        const double height = std::fabs(line->y1 - line->y2);
        if (width > 10.0 * height) {
            horizontal.push_back(piece);
        } else if (height > 10.0 * width) {
            vertical.push_back(piece);
        }
    }
}

void BuildHorizontalFrames(const StrokeRecordArray& pieces, const LayoutParams& params, PieceList& lines,
                           LineFrameList& frames)
{
    PieceLineFits fits(pieces, params);
    BuildFrames(FrameAxis::horizontal, fits, lines, frames);
}

void BuildVerticalFrames(const StrokeRecordArray& pieces, const LayoutParams& params, PieceList& lines,
                         LineFrameList& frames)
{
    PieceLineFits fits(pieces, params);
    BuildFrames(FrameAxis::vertical, fits, lines, frames);
}

void BuildHorizontalFrames(PieceLineFits& fits, PieceList& lines, LineFrameList& frames)
{
    BuildFrames(FrameAxis::horizontal, fits, lines, frames);
}

void BuildVerticalFrames(PieceLineFits& fits, PieceList& lines, LineFrameList& frames)
{
    BuildFrames(FrameAxis::vertical, fits, lines, frames);
}

void GrowHorizontalFrame(LineFrame& frame, const StrokeRecordArray& pieces, PieceList& lines,
                         const LayoutParams& params)
{
    PieceLineFits fits(pieces, params);
    GrowFrame(FrameAxis::horizontal, frame, fits, lines);
}

void GrowVerticalFrame(LineFrame& frame, const StrokeRecordArray& pieces, PieceList& lines,
                       const LayoutParams& params)
{
    PieceLineFits fits(pieces, params);
    GrowFrame(FrameAxis::vertical, frame, fits, lines);
}
