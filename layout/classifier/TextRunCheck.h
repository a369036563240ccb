#pragma once

#include <map>
#include <utility>

class SegmentedInk;
class ShapeRecognizer;
struct InkStroke;
struct StrokePath;

// Every point of the path, in order, to the recogniser's current stroke.
void FeedToShapeRecognizer(const StrokePath& path, ShapeRecognizer& recognizer);
// The stroke's points, then the end of the stroke.
void AddStrokeToShapeRecognizer(const InkStroke& stroke, ShapeRecognizer& recognizer);

// Whether the strokes first..last (inclusive) of the ink, one text line of the
// classifier, are handwriting rather than part of a drawn shape: tall and long
// enough for the writing size s, and not recognised as a shape alone, stroke by
// stroke, or together with the one or two strokes written just before or after.
bool IsTextRun(int first, int last, const SegmentedInk& ink, int writingSize);

// Whether the strokes first..last (inclusive) of one ink are recognised as a
// shape, each range recognised once: the runs of a page ask about the same
// neighbouring ranges, and a run of one stroke about itself twice.
class ShapeRangeMemo {
public:
    explicit ShapeRangeMemo(const SegmentedInk& ink) : ink_(ink) {}
    bool IsShape(int first, int last);

private:
    const SegmentedInk& ink_;
    std::map<std::pair<int, int>, bool> known_;
};

// The same, with the shape answers kept in `shapes`, which must be of `ink`.
bool IsTextRun(int first, int last, const SegmentedInk& ink, int writingSize, ShapeRangeMemo& shapes);
