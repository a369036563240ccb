#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <span>
#include <vector>

#include "layout/LayoutParams.h"
#include "layout/LayoutStrokes.h"
#include "layout/tables/LineSeparation.h"

// The ruled lines of table detection: corner-cut stroke pieces that the
// classifier sees as lines, chained into longer horizontal or vertical frames.

// Piece numbers, in piece order. A list, because frames take pieces out of
// the middle while walking it.
using PieceList = std::list<std::int32_t>;

// The extent of a line fit, each value truncated toward zero (saturating).
struct LineBox {
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t maxX = 0;
    std::int32_t maxY = 0;

    friend bool operator==(const LineBox&, const LineBox&) = default;
};

// One chain of collinear line pieces.
struct LineFrame {
    std::vector<std::int32_t> pieces;
    LineBox box;
};

using LineFrameList = std::list<LineFrame>;

// One line's end points, as the line kind's parameters give them.
struct LineEnds {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

// Each piece classified alone under one set of parameters, at most once: the
// answer depends only on the piece and the parameters (the classifier keeps
// no state), and frame growth asks for it again in every pass. Holds the
// pieces by reference.
class PieceLineFits {
public:
    PieceLineFits(const StrokeRecordArray& pieces, const LayoutParams& params);

    const StrokeRecordArray& Pieces() const { return pieces_; }
    const LayoutParams& Params() const { return params_; }
    // The piece's line when the classifier answers "line" for it alone.
    const std::optional<LineEnds>& LineOf(std::int32_t piece);
    const InkExtent& ExtentOf(std::int32_t piece);
    // The error below which the line kind beats the drawing under the
    // parameters, for SurelyNotOneLine; infinite where that test does not apply.
    double LineErrorLimit() const { return lineErrorLimit_; }

private:
    const StrokeRecordArray& pieces_;
    LayoutParams params_;
    double lineErrorLimit_;
    std::vector<std::optional<LineEnds>> lines_;
    std::vector<bool> known_;
    std::vector<InkExtent> extents_;
    std::vector<bool> measured_;
};

// The line's ends when the classifier, under params, answers "line" for the
// pieces taken together (in order); nothing otherwise.
std::optional<LineEnds> ClassifyPiecesAsLine(std::span<const std::int32_t> pieceNumbers,
                                             const StrokeRecordArray& pieces, const LayoutParams& params);

// The box of the line (x1, y1, x2, y2) when the classifier, under params,
// answers "line" for the pieces taken together; nothing otherwise.
std::optional<LineBox> FitPiecesAsLine(std::span<const std::int32_t> pieceNumbers, const StrokeRecordArray& pieces,
                                       const LayoutParams& params);

// Classifies every piece alone and appends each line to horizontal (more than
// ten times as wide as high), to vertical (more than ten times as high as
// wide), or to neither.
void ClassifyLineStrokes(const StrokeRecordArray& pieces, const LayoutParams& params, PieceList& horizontal,
                         PieceList& vertical);
void ClassifyLineStrokes(PieceLineFits& fits, PieceList& horizontal, PieceList& vertical);

// Consume the line list: its first piece starts a frame, which grows over the
// rest; repeated until the list is empty. Frames are appended to frames.
void BuildHorizontalFrames(const StrokeRecordArray& pieces, const LayoutParams& params, PieceList& lines,
                           LineFrameList& frames);
void BuildVerticalFrames(const StrokeRecordArray& pieces, const LayoutParams& params, PieceList& lines,
                         LineFrameList& frames);
void BuildHorizontalFrames(PieceLineFits& fits, PieceList& lines, LineFrameList& frames);
void BuildVerticalFrames(PieceLineFits& fits, PieceList& lines, LineFrameList& frames);

// Pass after pass over the remaining list, until a pass takes nothing: a piece
// joins the frame when the frame and the piece still fit one line, or when it
// lies along the frame's axis with an end within 20 units of the frame's.
void GrowHorizontalFrame(LineFrame& frame, const StrokeRecordArray& pieces, PieceList& lines,
                         const LayoutParams& params);
void GrowVerticalFrame(LineFrame& frame, const StrokeRecordArray& pieces, PieceList& lines,
                       const LayoutParams& params);
