#include "shapes/ShapeRecognizerCore.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "shapes/ShapeModels.h"
#include "shapes/fits/CornerSplit.h"

ShapeRecognizerCore::ShapeRecognizerCore() : ShapeRecognizerCore(MakeShapeModels()) {}

ShapeRecognizerCore::ShapeRecognizerCore(std::vector<std::unique_ptr<RecognizedShape>> models)
    : models_(std::move(models))
{
}

ShapeRecognizerCore::~ShapeRecognizerCore()
{
    // Last model first.
    while (!models_.empty()) {
        models_.pop_back();
    }
}

void ShapeRecognizerCore::AddPoint(int x, int y)
{
    currentStroke_.push_back({x, y});
    boundingBox_.Include(x, y);
}

void ShapeRecognizerCore::AddPoints(PointArray points)
{
    if (points.count <= 0) {
        return;
    }
    currentStroke_.insert(currentStroke_.end(), points.points, points.points + points.count);
    // The box of the points, then of the box and them: the same edges as one
    // point at a time.
    IntRect box;
    for (int i = 0; i < points.count; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.right = std::max(box.right, points[i].x);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    boundingBox_.Include(box.left, box.top);
    boundingBox_.Include(box.right, box.bottom);
}

const LineFitList& ShapeRecognizerCore::CornerPieces(double tolerance) const
{
    // Exact comparison: the fits compute the tolerance the same way.
    if (!cornerPieces_ || !(cornerPieces_->tolerance == tolerance)) {
        cornerPieces_.reset();
        cornerPieces_.emplace();
        cornerPieces_->tolerance = tolerance;
        cornerPieces_->pieces = SplitAtCorners(strokes_, tolerance, pieceCache_);
    }
    return cornerPieces_->pieces;
}

const LineFitList& ShapeRecognizerCore::CornerSides(double tolerance, int count) const
{
    CornerPieces(tolerance);
    CornerPiecesAt& at = *cornerPieces_;
    if (!at.threeSides) {
        at.threeSides = at.pieces;
        at.threeSides->MergeGroupsKeeping(3, kCornerSideMergeBound, 4, at.fourSides);
    }
    return count == 3 ? *at.threeSides : at.fourSides;
}

void ShapeRecognizerCore::EndStroke()
{
    cornerPieces_.reset();
    strokes_.push_back(std::move(currentStroke_));
    const std::vector<Point>& stored = strokes_.back();
    // Views hold an int count; a stroke beyond that range is cut to it.
    const int count = stored.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
                          ? std::numeric_limits<int>::max()
                          : static_cast<int>(stored.size());
    lineFit_.AddStroke(PointArray{stored.data(), count});
    currentStroke_.clear();
}

void ShapeRecognizerCore::Clear()
{
    cornerPieces_.reset();
    lineFit_.Clear();
    strokes_.clear();
    currentStroke_.clear();
    boundingBox_ = IntRect{};
}

void ShapeRecognizerCore::Recognize(unsigned maxCount)
{
    const std::size_t limit = maxCount < 1 ? 1 : maxCount;
    ranking_.clear();
    // Rises once the ranking is full, so later fits get a smaller maxError.
    double threshold = 1e-10;
    for (int i = 0; i < ModelCount(); ++i) {
        RecognizedShape& model = *models_[i];
        model.UpdateScore(*this, threshold);
        const double score = model.Score();
        if (!(score > threshold)) {
            continue;
        }
        // Before every ranked model with an equal or lower score: among equal
        // scores the later model comes first.
        std::size_t position = ranking_.size();
        while (position > 0 && models_[ranking_[position - 1]]->Score() <= score) {
            --position;
        }
        ranking_.insert(ranking_.begin() + static_cast<std::ptrdiff_t>(position), i);
        if (ranking_.size() > limit) {
            ranking_.resize(limit);
        }
        if (ranking_.size() == limit) {
            threshold = models_[ranking_.back()]->Score();
        }
    }
}

int ShapeRecognizerCore::FindKind(std::string_view keyword) const
{
    for (int i = ModelCount() - 1; i >= 0; --i) {
        if (models_[i]->KindName() == keyword) {
            return i;
        }
    }
    return -1;
}
