#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "ink/Geometry.h"
#include "ink/PenStyle.h"
#include "ink/StrokeList.h"
#include "recognition/content/TextLineItem.h"

class AutoReplacementTable;
class Canvas;
class EngineRecognizer;
struct StrokePath;

// One converted line of handwriting: its ink, its recognised text and its
// geometry. Guide line k is y = slope × x + its offset, from the lowest
// (descender) to the highest (ascender); y grows downwards. A new line has no
// strokes and an empty text; once recognised or read its text is never empty
// (" " stands for no text).
struct ContentTextLine {
    StrokeList strokes;
    double slope = 0.0;
    double descender = 0.0;
    double base = 0.0;
    double mean = 0.0;
    double ascender = 0.0;
    double leftX = 0.0;
    double rightX = 0.0;
    std::u16string text;

    // Sends the strokes to the engine (whose input the caller resets before the
    // next line), takes its best text with the replacements applied, and fits
    // the geometry to the ink.
    void Recognize(EngineRecognizer& engine, const AutoReplacementTable& replacements);

    // The pen of the first stroke; the default pen for a line without ink.
    PenStyle Pen() const;

    double CentreX() const { return (leftX + rightX) / 2.0; }
    double CentreY() const { return slope * CentreX() + (base + mean) / 2.0; }

    // The text centred on the line's centre, in the ink's colour, bold for a
    // thick pen. A line without ink draws nothing.
    void Draw(Canvas& canvas) const;
    // The text at the point with the canvas' current alignment.
    void DrawAt(Canvas& canvas, Point2d point, bool underline) const;
    // As DrawAt, in the ink's colour with its RGB bits inverted, opaque.
    void DrawSelectedAt(Canvas& canvas, Point2d point, bool underline) const;
    // The box the text would take when drawn by DrawAt.
    Box2d MeasureAt(Canvas& canvas, Point2d point, bool underline) const;

    // How badly the segment p-q fits as the line's underline: 0 for one lying an
    // x-height below the base line and spanning exactly from left x to right x.
    // At least 1 when the base and mean lines coincide.
    double UnderlineCost(Point2d p, Point2d q) const;

    void Text(std::u16string& out) const { out = text; }
    void SwapText(std::u16string& other) noexcept { text.swap(other); }

    TextLineItem ToTextLineItem() const;

    // Text form: the strokes, the seven numbers each followed by a space, the text
    // length in UTF-16 units, a TAB and the text as UTF-16LE; no line end. Older
    // files have another separator and Windows-1252 text. A failed read sets the
    // stream's fail state and leaves the line unchanged.
    void Read(std::istream& in);
    void Write(std::ostream& out) const;

    void Swap(ContentTextLine& other) noexcept;
};

// Feeds every point of the stroke to the engine, in order.
void FeedStrokeToEngine(const StrokePath& path, EngineRecognizer& engine);
