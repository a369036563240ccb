#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ink/Geometry.h"
#include "shapes/PointArray.h"

// The stroke records of the layout analysis. Two ownerships meet here:
// - LayoutInputStroke and StrokeRecordView borrow points that belong to the
//   caller (the page's strokes); nobody here releases them.
// - StrokeRecord owns a copy of its points; a StrokeRecordArray owns its
//   records, so every copy is released exactly once, whichever groups name it.

// One input stroke of the analysis, in stroke order. The caller fills points
// and count; the analysis writes the two features back.
struct LayoutInputStroke {
    // Borrowed; never changed or released by the analysis.
    const Point* points = nullptr;
    std::int32_t count = 0;
    // Points of the stroke resampled every 16 units, minus two; 0 when the
    // resampling has one or two points.
    double resampledCount = 0.0;
    // Sum of the absolute turning angles at the interior resampled points, radians.
    double turning = 0.0;
};

// The borrowed form of a stroke record that the export layout keeps: the
// points belong to the page.
using StrokeRecordView = PointArray;

// One working stroke of the analysis; its number is its position in the array.
struct StrokeRecord {
    // Owned copy of the stroke's points.
    std::vector<Point> points;
    // Sum over consecutive points of dx^2 + dy^2; 0 for a one-point stroke.
    double sumSqSegments = 0.0;
    double resampledCount = 0.0;
    double turning = 0.0;
    // Adjacent stroke numbers in increasing order.
    std::vector<std::int32_t> neighbours;

    // Point counts come from 32-bit inputs, so they fit.
    std::int32_t Count() const { return static_cast<std::int32_t>(points.size()); }
    StrokeRecordView View() const { return {points.data(), Count()}; }
};

// The analysis' working strokes; destroying the array releases every record's
// points.
using StrokeRecordArray = std::vector<StrokeRecord>;

// Sum over consecutive points of the squared segment lengths, in 64-bit
// differences and double products so wild coordinates cannot overflow.
double SumOfSquaredSegments(std::span<const Point> points);

// Replaces out with one record per input, in input order: a copy of the points,
// their sumSqSegments and the two features unchanged. An input without points
// (a null pointer or a count of 0 or less) gives an empty record. False when
// memory runs out; out is then empty.
bool ConvertInputStrokes(std::span<const LayoutInputStroke> inputs, StrokeRecordArray& out);

// Releases every record and its points; an empty array is fine.
void FreeLayoutStrokes(StrokeRecordArray& strokes);
