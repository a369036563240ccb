/*
 * Two small shape kinds that let tests drive the scoring and text code of the recognised shape
 * base without real geometry. StubShape returns a scripted fit error and records each call, so a
 * test can see whether the fit ran and which error limit it was given. SegmentStub carries four
 * real parameters and follows them through setting, validation, reading and writing. Drawing,
 * export and geometry queries do nothing or return fixed values in both.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shapes/Shape.h"

// A test kind with a chosen keyword and a scripted fit, recording what the
// recogniser handed it.
class StubShape : public RecognizedShape {
public:
    StubShape(std::string keyword, double error) : keyword_(std::move(keyword)), error_(error) {}

    // Optional script for the fit. While it is empty, Fit returns the constant error given to the
    // constructor.
    std::function<double(const ShapeRecognizerCore&, double)> fit;
    // Gains one entry per Fit call, in call order, so its size matches fitCalls unless a test
    // changes either.
    std::vector<double> maxErrors;
    int fitCalls = 0;

    // Copies the whole object, including the script and the calls recorded so far, so a clone's
    // counters do not start from zero.
    std::unique_ptr<Shape> Clone() const override { return std::make_unique<StubShape>(*this); }
    std::string KindName() const override { return keyword_; }
    void GetParams(ShapeParams&) const override {}
    void SetParams(const ShapeParams&) override {}
    int StrokeCount() const override { return 1; }
    void Export(DocumentWriter&) const override {}
    void Draw(Canvas&) const override {}
    void Translate(Point2d) override {}
    Point2d Center() const override { return {}; }
    double SquaredDistance(Point2d) const override { return 0.0; }
    Box2d BoundingBox() const override { return {}; }
    bool IsValid() const override { return true; }

    double Fit(const ShapeRecognizerCore& core, double maxError) override
    {
        ++fitCalls;
        maxErrors.push_back(maxError);
        return fit ? fit(core, maxError) : error_;
    }
    // Consumes nothing and leaves the stream state alone, which matches WriteParams adding
    // nothing.
    std::istream& ReadParams(std::istream& in) override { return in; }
    std::ostream& WriteParams(std::ostream& out) const override { return out; }

private:
    std::string keyword_;
    double error_;
};

// A segment kind with four parameters, valid when its ends differ, for the
// parameter and text-form rules every kind follows.
class SegmentStub : public RecognizedShape {
public:
    // The starting segment runs from (0, 0) to (1, 0), so a fresh stub is valid and a test can
    // recognise values that were left unchanged.
    double x1 = 0, y1 = 0, x2 = 1, y2 = 0;
    // Counts as a rejected fit until a test sets an error of its own.
    double fitError = kRejected;

    std::unique_ptr<Shape> Clone() const override { return std::make_unique<SegmentStub>(*this); }
    std::string KindName() const override { return "segment"; }
    // Appends and does not clear, so values already in the vector stay in front.
    void GetParams(ShapeParams& params) const override { params.insert(params.end(), {x1, y1, x2, y2}); }
    void SetParams(const ShapeParams& params) override
    {
        // A short vector is ignored as a whole, so the segment is never half updated. Values after
        // the fourth are not looked at.
        if (params.size() < 4) {
            return;
        }
        x1 = params[0];
        y1 = params[1];
        x2 = params[2];
        y2 = params[3];
    }
    int StrokeCount() const override { return 1; }
    void Export(DocumentWriter&) const override {}
    void Draw(Canvas&) const override {}
    void Translate(Point2d) override {}
    Point2d Center() const override { return {}; }
    double SquaredDistance(Point2d) const override { return 0.0; }
    Box2d BoundingBox() const override { return {}; }
    // An exact comparison: the ends may agree in one coordinate but not in both. 5, 5, 6, 5 is
    // valid and 5, 5, 5, 5 is not.
    bool IsValid() const override { return x1 != x2 || y1 != y2; }
    double Fit(const ShapeRecognizerCore&, double) override { return fitError; }
    std::istream& ReadParams(std::istream& in) override
    {
        // The members are set only once four values have been read, so a failed read keeps the old
        // segment and the caller learns of it from the stream state.
        if (const auto values = ReadParamValues(in, 4)) {
            SetParams(*values);
        }
        return in;
    }
    std::ostream& WriteParams(std::ostream& out) const override
    {
        // Same order as GetParams and SetParams; changing it in one place would break the round
        // trip.
        for (double v : {x1, y1, x2, y2}) {
            WriteParamValue(out, v);
        }
        return out;
    }
};
