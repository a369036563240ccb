#include "shapes/Shape.h"

#include <cmath>
#include <limits>

#include "ink/text/NumberText.h"

bool Shape::Contains(Point2d) const
{
    return false;
}

double Shape::Area() const
{
    return 0.0;
}

void Shape::SetParamsIfValid(const ShapeParams& params)
{
    std::unique_ptr<Shape> trial = Clone();
    trial->SetParams(params);
    if (trial->IsValid()) {
        SetParams(params);
    }
}

std::istream& RecognizedShape::Read(std::istream& in)
{
    double score = 0.0;
    if (!(in >> score)) {
        return in;
    }
    ReadParams(in);
    if (!in.fail()) {
        score_ = score;
    }
    return in;
}

std::ostream& RecognizedShape::Write(std::ostream& out) const
{
    out << KindName() << ' ';
    WriteGeneral6(out, score_);
    return WriteParams(out);
}

void RecognizedShape::UpdateScore(const ShapeRecognizerCore& core, double threshold)
{
    const double weight = weight_;
    if (weight <= 0.0) {
        score_ = 0.0;
        return;
    }
    const double maxError = weight / threshold - weight;
    double error = Fit(core, maxError);
    // A fit that produced no number has not fitted: no NaN may be ranked or
    // stored. An infinite error is the formula's limit, score 0: a fit reports
    // it when the model it inherits from is switched off.
    if (std::isnan(error) || error == -std::numeric_limits<double>::infinity()) {
        error = kRejected;
    }
    score_ = weight / (error + weight);
}

bool RecognizedShape::SurelyRejected(double errorBound, double maxError, double weight)
{
    // The margin is far above the few units in the last place that maxError
    // and the score can be off by, and far below any difference of fit.
    return errorBound > maxError + 1e-9 * (std::fabs(maxError) + std::fabs(weight));
}

void WriteParamValue(std::ostream& out, double value)
{
    out << ' ';
    WriteGeneral6(out, value);
}

std::istream& ReadFixedParams(Shape& shape, std::istream& in, int count)
{
    if (const auto values = ReadParamValues(in, count)) {
        shape.SetParams(*values);
    }
    return in;
}

std::optional<ShapeParams> ReadParamValues(std::istream& in, int count)
{
    ShapeParams values;
    for (int i = 0; i < count; ++i) {
        double value = 0.0;
        if (!(in >> value)) {
            return std::nullopt;
        }
        values.push_back(value);
    }
    return values;
}
