#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shapes/DrawnPolygons.h"
#include "shapes/kinds/ArrowShape.h"
#include "shapes/kinds/CurlArrowShape.h"
#include "shapes/ShapeRecognizerCore.h"

// What the arrow and curl arrow tests share: drawn arrows and a recogniser
// that reads them.

using Strokes = std::vector<std::vector<Point>>;

// Arrows drawn as pen strokes: a shaft from (100, 500) to (1100, 500) and a
// head at (1100, 500).
const Point2d kTail{100, 500};
const Point2d kTip{1100, 500};
const Point2d kUpperBarb{950, 420};
const Point2d kLowerBarb{950, 580};

inline Strokes OpenArrow()
{
    return {drawn::Side(kTail, kTip, 50), drawn::Side(kTip, kUpperBarb, 10), drawn::Side(kTip, kLowerBarb, 10)};
}

inline Strokes ClosedArrow()
{
    Strokes strokes{drawn::Side(kTail, kTip, 50)};
    for (const std::vector<Point>& side : drawn::SideStrokes({kTip, kUpperBarb, kLowerBarb}, 10)) {
        strokes.push_back(side);
    }
    return strokes;
}

class ArrowFit : public ::testing::Test {
protected:
    ShapeRecognizerCore core;
    ArrowShape& arrow() { return static_cast<ArrowShape&>(core.Model(core.FindKind("arrow"))); }
    CurlArrowShape& curl() { return static_cast<CurlArrowShape&>(core.Model(core.FindKind("curlarrow"))); }
    std::string Best()
    {
        core.Recognize(12);
        return core.Model(core.Ranking()[0]).KindName();
    }
    void Draw(const Strokes& strokes)
    {
        core.Clear();
        drawn::Feed(core, strokes);
    }
};
