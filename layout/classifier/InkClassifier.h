#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SegmentedInk;

// Separates the handwriting of a page from its drawings before text
// recognition. Over strokes in writing order it estimates the writing size,
// sets long arrow strokes aside as drawing, judges every other stroke by its
// shape, groups the text strokes into lines and keeps as text only the lines
// that are not part of a recognised shape. The result is written back into the
// ink: one group labelled "text" per accepted line, every other stroke without
// a group.
//
// Lines here run from a first stroke to an exclusive end; the grouper's
// inclusive ends are converted where they are read.
//
// The ink is borrowed: its strokes are read, its groups and labels rewritten.
class InkClassifier {
public:
    explicit InkClassifier(SegmentedInk& ink) : ink_(ink) {}

    // The four steps below, in order.
    void Run();

    void EstimateWritingSize();
    // Arrow runs, then the stroke rules; the ink ends with one "text" group (0)
    // holding every text-flagged stroke. Only resets the groups when the
    // writing size is not above 0.
    void FlagTextStrokes();
    void ClassifyStrokes();
    // One "text" group per line of the grouper that starts with a flagged stroke.
    void GroupTextLines();
    // Keeps the lines that IsTextRun accepts, each as its own "text" group, and
    // flags exactly their strokes.
    void VerifyTextRuns();

    // The estimate; 16 when none was made or it was below 1 at the line step.
    std::int32_t WritingSize() const { return writingSize_; }
    // One byte per stroke (1 text, 0 not) once the flags are computed.
    const std::vector<std::uint8_t>& TextFlags() const { return textFlags_; }

private:
    // Writes the group of every stroke and the labels into the ink.
    void ReplaceGroups(const std::vector<int>& groups, const std::vector<std::string>& labels);
    // Strokes of long runs the arrow recogniser takes for an arrow.
    std::vector<bool> FindArrowStrokes() const;

    SegmentedInk& ink_;
    std::int32_t writingSize_ = 16;
    std::vector<std::uint8_t> textFlags_;
};
