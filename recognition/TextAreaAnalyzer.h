#pragma once

#include <cstdint>
#include <vector>

#include "ink/AreaSettings.h"
#include "ink/Geometry.h"
#include "ink/StrokeList.h"
#include "recognition/TextLine.h"

class FormattedTextBuilder;
class PageAreaList;
class ProgressCallback;

// Turns the strokes of a page's formatted-text areas into recognised lines of
// words with their highlights and underlines, and writes them as formatted
// text with lists, paragraphs and indents. One analyser serves a whole
// conversion, page by page: SetStrokes, AssignStrokeAreas, Recognize,
// WriteFormattedText.
class TextAreaAnalyzer {
public:
    // Stroke classes besides a settings index (0 or more).
    static constexpr int kIgnoredStroke = -1;
    static constexpr int kUnderlineStroke = -2;
    static constexpr int kHighlighterStroke = -4;
    static constexpr double kDefaultLineHeight = 60.0;

    TextAreaAnalyzer() = default;
    // Its lines point back at it.
    TextAreaAnalyzer(const TextAreaAnalyzer&) = delete;
    TextAreaAnalyzer& operator=(const TextAreaAnalyzer&) = delete;

    // The page's strokes (the caller's copy); every stroke starts ignored and
    // the lines of the last page are dropped.
    void SetStrokes(const StrokeList& strokes);
    const StrokeList& Strokes() const { return strokes_; }

    // Sorts each stroke into the settings of its area (the global ones outside
    // every area); strokes whose mode is not formatted text stay ignored.
    // Returns the number of strokes.
    int AssignStrokeAreas(const PageAreaList& areas, const AreaSettings& globalSettings);
    bool IsFormattedStroke(int strokeIndex) const { return StrokeClass(strokeIndex) >= 0; }

    // Builds and recognises the lines; false when the progress callback
    // stopped an engine run (the lines then hold what they got). The flag is
    // the shell's and has no effect; a null callback never stops.
    bool Recognize(ProgressCallback* progress, int flag = 0);

    void WriteFormattedText(FormattedTextBuilder& builder, bool keepLineReturns);

    // ---- The steps of Recognize, in order

    void EstimateLineHeight();
    // Low for a long, straight, level stroke lying under earlier writing at
    // both its ends; 1000.0 when either end has none. Needs the stroke boxes
    // (MeasureStrokeBoxes).
    double UnderlineStrokeScore(int stroke) const;
    void MeasureStrokeBoxes();
    void BuildTextLines();
    // The cost of merging the sorted lines l..k into one.
    double LineMergeCost(int l, int k) const;
    // The least-cost grouping of the sorted lines into merged lines.
    void MergeLinePieces();
    void AttachHighlights();
    void AttachUnderlines();

    // ---- State

    int StrokeClass(int strokeIndex) const;
    void SetStrokeClass(int strokeIndex, int strokeClass);
    const std::vector<AreaSettings>& SettingsTable() const { return settingsTable_; }
    double LineHeight() const { return lineHeight_; }
    void SetLineHeight(double height) { lineHeight_ = height; }
    std::vector<TextLine>& Lines() { return lines_; }
    const std::vector<TextLine>& Lines() const { return lines_; }

private:
    StrokeList strokes_;
    // Grows across pages: the settings of the strokes, in order of first use.
    std::vector<AreaSettings> settingsTable_;
    std::vector<int> strokeClasses_;
    std::vector<IntRect> strokeBoxes_;
    double lineHeight_ = kDefaultLineHeight;
    std::vector<TextLine> lines_;
};

// Adds the stroke's first point and then every segment.
void AddStrokeMoments(const std::vector<Point>& points, PointMoments& moments);

// The boundaries between the clusters of paragraph-start x values (ascending),
// clusters being about 2.3 line heights wide.
std::vector<double> FindIndentLevels(std::vector<double> starts, double lineHeight);
// The number of boundaries below x.
int IndentLevelOf(const std::vector<double>& boundaries, double x);
