#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ink/Geometry.h"

class Canvas;
class DocumentWriter;
class ShapeRecognizerCore;

// A shape's geometry as it travels between subsystems, in a fixed order per kind.
// GetParams appends to it; SetParams reads the kind's first N values and ignores
// the rest, and leaves the shape unchanged when fewer than N are given.
using ShapeParams = std::vector<double>;

// The root interface of every geometric item the system recognises, stores,
// draws or exports. It holds no data.
class Shape {
public:
    virtual ~Shape() = default;

    // A new object of the same class with the same weight, score and parameters.
    virtual std::unique_ptr<Shape> Clone() const = 0;
    // The kind keyword, compared byte for byte.
    virtual std::string KindName() const = 0;
    virtual void GetParams(ShapeParams& params) const = 0;
    virtual void SetParams(const ShapeParams& params) = 0;
    // The number of pen strokes that make up the kind.
    virtual int StrokeCount() const = 0;
    // Reads the score, then the parameters, from a stream imbued with the
    // classic locale. A malformed value sets the stream's fail state and leaves
    // the shape unchanged.
    virtual std::istream& Read(std::istream& in) = 0;
    // One writer operation per kind, coordinates as doubles.
    virtual void Export(DocumentWriter& writer) const = 0;
    // The text form: keyword, a space, the score, then each parameter preceded by
    // one space; no line end.
    virtual std::ostream& Write(std::ostream& out) const = 0;
    virtual void Draw(Canvas& canvas) const = 0;
    virtual void Translate(Point2d offset) = 0;
    virtual Point2d Center() const = 0;
    virtual double Score() const = 0;
    // Squared distance from the point to the shape's outline.
    virtual double SquaredDistance(Point2d point) const = 0;
    virtual Box2d BoundingBox() const = 0;
    // Whether the point lies inside a closed shape.
    virtual bool Contains(Point2d point) const;
    virtual double Area() const;
    // Whether the parameters describe a proper shape.
    virtual bool IsValid() const = 0;

    // Applies the parameters only when they describe a proper shape (tried on a
    // clone first); otherwise the shape keeps its own.
    void SetParamsIfValid(const ShapeParams& params);
};

// What the recogniser needs of every kind: a weight, a score and a fit against
// the recogniser's strokes. Every kind class derives from it.
class RecognizedShape : public Shape {
public:
    // A fit error at this value means the kind does not fit at all.
    static constexpr double kRejected = 1e6;

    std::istream& Read(std::istream& in) override;
    std::ostream& Write(std::ostream& out) const override;
    double Score() const override { return score_; }

    // Fits the kind to the core's strokes, keeps the fitted parameters and
    // returns the fit error (kRejected when it does not fit). maxError is the
    // error at which the score would fall to the recogniser's threshold: a fit
    // may stop once it knows its error reaches it and return any value at or
    // above it.
    virtual double Fit(const ShapeRecognizerCore& core, double maxError) = 0;
    // Reads the parameters; a failed read sets the fail state and changes nothing.
    virtual std::istream& ReadParams(std::istream& in) = 0;
    // Writes each parameter preceded by one space.
    virtual std::ostream& WriteParams(std::ostream& out) const = 0;

    // score = weight / (error + weight); a weight of 0 or less switches the
    // kind off (score 0, no fit).
    void UpdateScore(const ShapeRecognizerCore& core, double threshold);

    double Weight() const { return weight_; }
    void SetWeight(double weight) { weight_ = weight; }

protected:
    // Whether an error known to be at least errorBound surely scores at or
    // below the recogniser's threshold, rounding of maxError and of the score
    // included. A fit may then stop and return errorBound: the kind is not
    // ranked either way, so the recogniser's result is the same.
    static bool SurelyRejected(double errorBound, double maxError, double weight);

    RecognizedShape() = default;
    RecognizedShape(const RecognizedShape&) = default;
    RecognizedShape& operator=(const RecognizedShape&) = default;

private:
    double weight_ = 1.0;
    double score_ = 0.0;
};

// Helpers for the kinds' text forms.
// Writes one space and the value with six significant digits, locale-free.
void WriteParamValue(std::ostream& out, double value);
// Extracts count doubles one by one; nothing (and the stream failed) when any
// cannot be read, so a kind commits its parameters only after a whole read.
std::optional<ShapeParams> ReadParamValues(std::istream& in, int count);
// The ReadParams of a kind with a fixed number of parameters: reads count
// values and sets them all, or leaves the shape as it was.
std::istream& ReadFixedParams(Shape& shape, std::istream& in, int count);
