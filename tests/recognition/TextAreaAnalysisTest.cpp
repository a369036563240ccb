/*
 * Checks how a page of ink becomes text lines: which strokes are text, underline, highlighter or
 * ignored, how pieces merge into lines, and how engine answers become words with extents and
 * colours. In the fixture, SetPage hands over the strokes and assigns their areas, the test queues
 * scripted answers in fake.runs, and Recognize consumes them in order. The results are then read
 * from Lines(), StrokeClass() and the recorded progress reports. Two tests skip the engine and
 * call the layout steps themselves, so there the order of calls matters. The analyser and the fake
 * live through a whole test, so cases in a loop share them and append their runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "TextAreaPages.h"
#include "ink/PageAreaList.h"
#include "ink/ProgressCallbacks.h"
#include "recognition/FormattedTextBuilder.h"
#include "recognition/TextAreaAnalyzer.h"
#include "recognition/WordInkExtent.h"
#include "testing/ink/RecordingWriter.h"
#include "testing/ink/UnipenSamples.h"

namespace {

using text_area_pages::StrokeThrough;
using text_area_pages::WordStroke;
using Reports = std::vector<std::pair<int, int>>;

// SetPage passes this as the page-wide setting, so strokes outside the added areas count as
// formatted text unless a test gives another.
const AreaSettings kFormattedEnglish(AreaSettings::kFormattedTextMode, 10, 1);
const double kZigzagLineHeight = 1.10699 * text_area_pages::kXHeight;

class RecordingProgress : public ProgressCallback {
public:
    bool Report(int done, int total) override
    {
        // Recording comes before the comparison, so the size is the 1-based number of the current
        // report. With stopAtReport 3 the first two calls return true and the third returns false,
        // leaving three entries.
        reports.emplace_back(done, total);
        return static_cast<int>(reports.size()) != stopAtReport;
    }
    Reports reports;
    int stopAtReport = 0;  // 1-based; 0 never stops
};

// Indices count from the run's first stroke and both ends are inclusive. The values are narrowed
// to 16 bits, so they must stay within int16_t.
KxInkRange Range(int firstStroke, int firstPoint, int lastStroke, int lastPoint)
{
    return KxInkRange{0, static_cast<int16_t>(firstStroke), static_cast<int16_t>(firstPoint), 0,
                      static_cast<int16_t>(lastStroke), static_cast<int16_t>(lastPoint)};
}

// One engine run answering with the words, each over the whole strokes given
// (counted from the run's first stroke).
struct ScriptedWord {
    std::u16string text;
    KxInkRange range;
};

// Each word becomes a segment of its own with one candidate, so separators in the resulting line
// come from the analyser and not from the script. An empty word list gives a run that reports
// progress but finds nothing.
FakeRun RunWithWords(const std::vector<ScriptedWord>& words, Reports reports = {{0, 10}, {10, 10}})
{
    FakeResult result;
    for (const ScriptedWord& word : words) {
        result.segments.push_back(FakeSegment{word.range, 0, {{word.text, 0.8}}});
    }
    return FakeRun{std::move(reports), 1, result};
}

// The stroke must already be in the list and hold at least one point, or the last index would be
// -1. WordStroke(100, 280, 500) has points at 100, 120 and so on to 260, plus 280: ten points, so
// the range ends at point 9. runStart turns a page index into one relative to the run.
KxInkRange WholeStroke(const StrokeList& strokes, int stroke, int runStart = 0)
{
    const int last = static_cast<int>(strokes.strokes[static_cast<std::size_t>(stroke)].Points().size()) - 1;
    return Range(stroke - runStart, 0, stroke - runStart, last);
}

// Separators appear as their own " " entries. A word without candidates would make front()
// undefined.
std::vector<std::u16string> TopTexts(const TextLine& line)
{
    std::vector<std::u16string> texts;
    for (const WordCandidates& word : line.words) {
        texts.push_back(word.candidates.front().text);
    }
    return texts;
}

class TextAreaAnalysis : public EngineFixture {
protected:
    // Areas must be added before this call, because they are applied here to the strokes just set.
    // The expected return value is the full stroke count, including strokes that end up ignored or
    // have no points.
    void SetPage(const StrokeList& strokes, const AreaSettings& global = kFormattedEnglish)
    {
        page = strokes;
        analyzer.SetStrokes(strokes);
        EXPECT_EQ(analyzer.AssignStrokeAreas(areas, global), static_cast<int>(strokes.Count()));
    }

    // Kept so that WholeStroke can look up point counts when a script is written after SetPage.
    StrokeList page;
    PageAreaList areas;
    TextAreaAnalyzer analyzer;
    // Reports pile up over successive Recognize calls, and stopAtReport counts from the start of
    // the list, so it has to be cleared before a second run is measured.
    RecordingProgress progress;
};

StrokeList ListOf(std::vector<InkStroke> strokes)
{
    StrokeList list;
    list.strokes = std::move(strokes);
    return list;
}

TEST_F(TextAreaAnalysis, AStraightLineUnderWritingAtBothEndsUnderlinesIt)
{
    struct Case {
        std::int32_t lineRight;
        bool underline;
    };
    // Up to 500 the line ends under the second word; to 800 nothing is above its right end.
    for (const Case c : {Case{500, true}, Case{800, false}}) {
        // The third stroke lies 20 below the words' base line. Its right end is either level with
        // the second word's end at 500 or 300 beyond it.
        SetPage(ListOf({WordStroke(100, 280, 500), WordStroke(320, 500, 500),
                        StrokeThrough({{100, 520}, {c.lineRight, 520}})}));
        // The fake answers runs in order across the cases.
        fake.runs.push_back(RunWithWords({{u"over", WholeStroke(page, 0)}, {u"line", WholeStroke(page, 1)}}));
        ASSERT_TRUE(analyzer.Recognize(&progress));
        // A rejected underline stays an ordinary text stroke: class 0 is the index of the only
        // entry in the settings table.
        EXPECT_EQ(analyzer.StrokeClass(2), c.underline ? TextAreaAnalyzer::kUnderlineStroke : 0) << c.lineRight;
        ASSERT_EQ(analyzer.Lines().size(), 1u);
        const TextLine& line = analyzer.Lines()[0];
        ASSERT_EQ(TopTexts(line), (std::vector<std::u16string>{u"over", u" ", u"line"}));
        // The loop includes the separator, so the space between underlined words must carry the
        // underline too.
        for (const WordCandidates& word : line.words) {
            EXPECT_EQ(word.underline, c.underline) << c.lineRight;
        }
    }
}

TEST_F(TextAreaAnalysis, ATranslucentStrokeHighlightsTheWordsItCoversAndTheSpacesBetweenThem)
{
    // The stroke runs from just inside the gap before "two" to just past the
    // start of "four": it covers "two", "three" and both spaces after them.
    const PenStyle highlighter(0x80ffff00, 20.0f, 20.0f, 0);
    SetPage(ListOf({WordStroke(100, 280, 500), WordStroke(320, 500, 500), WordStroke(540, 720, 500),
                    WordStroke(760, 940, 500), StrokeThrough({{310, 480}, {770, 480}}, highlighter)}));
    fake.runs = {RunWithWords({{u"one", WholeStroke(page, 0)},
                               {u"two", WholeStroke(page, 1)},
                               {u"three", WholeStroke(page, 2)},
                               {u"four", WholeStroke(page, 3)}})};
    ASSERT_TRUE(analyzer.Recognize(&progress));
    // The class is decided by the pen's translucency and not by a scripted answer; the script
    // names only strokes 0 to 3.
    EXPECT_EQ(analyzer.StrokeClass(4), TextAreaAnalyzer::kHighlighterStroke);
    ASSERT_EQ(analyzer.Lines().size(), 1u);
    const TextLine& line = analyzer.Lines()[0];
    ASSERT_EQ(TopTexts(line), (std::vector<std::u16string>{u"one", u" ", u"two", u" ", u"three", u" ", u"four"}));
    std::vector<std::uint32_t> colours;
    for (const WordCandidates& word : line.words) {
        colours.push_back(word.highlightColour);
    }
    const std::uint32_t none = WordCandidates::kNoHighlight;
    // The expected colour is the pen's without its alpha byte. Entries 2 to 4 are "two", the space
    // and "three". The space before "four" stays plain along with "four" itself, of which the
    // stroke covers only 10 of 180 units.
    EXPECT_EQ(colours, (std::vector<std::uint32_t>{none, none, 0xffff00, 0xffff00, 0xffff00, none, none}));
}

TEST_F(TextAreaAnalysis, WordsOfOneRunAreSeparatedBySpacesExceptAroundCjk)
{
    struct Case {
        std::vector<std::u16string> words;
        std::vector<std::u16string> expected;
    };
    // The mixed cases put the CJK word once before and once after the Latin one, since a CJK
    // neighbour on either side must suppress the space.
    const Case cases[] = {
        {{u"one", u"two", u"three"}, {u"one", u" ", u"two", u" ", u"three"}},
        {{u"\u65E5\u672C", u"\u8A9E", u"ok"}, {u"\u65E5\u672C", u"\u8A9E", u"ok"}},
        {{u"ok", u"\u8A9E"}, {u"ok", u"\u8A9E"}},
    };
    for (const Case& c : cases) {
        StrokeList strokes;
        std::vector<ScriptedWord> script;
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            // Words are 200 wide with gaps of 100 in each case, so only the characters can decide
            // whether a space appears.
            const std::int32_t left = 100 + static_cast<std::int32_t>(i) * 300;
            strokes.strokes.push_back(WordStroke(left, left + 200, 500));
            // WholeStroke reads the stroke's point count, so the stroke has to be appended first.
            script.push_back({c.words[i], WholeStroke(strokes, static_cast<int>(i))});
        }
        SetPage(strokes);
        fake.runs.push_back(RunWithWords(script));
        ASSERT_TRUE(analyzer.Recognize(&progress));
        ASSERT_EQ(analyzer.Lines().size(), 1u);
        EXPECT_EQ(TopTexts(analyzer.Lines()[0]), c.expected);
    }
}

TEST_F(TextAreaAnalysis, LineHeightIsTheNinetySixthPercentileTurningDistance)
{
    // A zigzag whose turning distances are 1..50 in a shuffled order, with a
    // flat run at one turn (it counts once): the distance at index 48 is 49.
    std::vector<int> distances(50);
    for (int i = 0; i < 50; ++i) {
        distances[static_cast<std::size_t>(i)] = i + 1;
    }
    // The expected percentile depends on the set of distances and not on their order, so it holds
    // for whatever permutation the library's shuffle produces.
    std::shuffle(distances.begin(), distances.end(), std::mt19937(7));
    std::vector<Point> zigzag{{0, 1000}};
    for (std::size_t i = 0; i < distances.size(); ++i) {
        // Alternating signs make each step reverse direction; two steps the same way would join
        // into one longer distance.
        const int sign = i % 2 == 0 ? -1 : 1;
        zigzag.push_back({zigzag.back().x + 10, zigzag.back().y + sign * distances[i]});
        // The flat step must not count as a distance of 0: the sorted list would then run from 0
        // to 50 and index 48 would hold 48 instead of 49.
        if (i == 20) {
            zigzag.push_back({zigzag.back().x + 10, zigzag.back().y});
        }
    }
    struct Case {
        const char* name;
        StrokeList strokes;
        AreaSettings global;
        double expected;
    };
    // Strokes without turns, strokes outside formatted text and translucent strokes contribute no
    // distances, which leaves the default of 60. The plain zigzag gives 1.10699 * 49, about 54.24.
    const Case cases[] = {
        {"single points", ListOf({StrokeThrough({{10, 10}}), StrokeThrough({{50, 80}}), StrokeThrough({})}),
         kFormattedEnglish, 60.0},
        {"a zigzag", ListOf({StrokeThrough(zigzag)}), kFormattedEnglish, 1.10699 * 49},
        {"a zigzag outside formatted text", ListOf({StrokeThrough(zigzag)}), AreaSettings(0, 10, 1), 60.0},
        {"a translucent zigzag", ListOf({StrokeThrough(zigzag, PenStyle(0x80ff0000, 9.0f, 9.0f, 0))}),
         kFormattedEnglish, 60.0},
    };
    for (const Case& c : cases) {
        SetPage(c.strokes, c.global);
        // Overwrites the height left by the previous case, so an expected 60 must be set by
        // Recognize itself and cannot be a leftover.
        analyzer.SetLineHeight(1.0);
        ASSERT_TRUE(analyzer.Recognize(&progress));
        EXPECT_DOUBLE_EQ(analyzer.LineHeight(), c.expected) << c.name;
    }
}

TEST_F(TextAreaAnalysis, PiecesAtOneHeightMergeAndLinesOneSpacingApartStayApart)
{
    // The first line is finished after the second was written.
    SetPage(ListOf({WordStroke(100, 400, 500), WordStroke(100, 900, 600), WordStroke(500, 900, 500)}));
    // The steps run by hand, height first, so no engine answer is needed. Turning distances here
    // are 40, giving a line height of about 44.3, so bases 100 apart are more than two line
    // heights from each other.
    analyzer.EstimateLineHeight();
    analyzer.MeasureStrokeBoxes();
    analyzer.BuildTextLines();
    ASSERT_EQ(analyzer.Lines().size(), 2u);
    // Strokes 0 and 2 share base 500 and join although stroke 1 was written between them.
    EXPECT_EQ(analyzer.Lines()[0].strokeIndices, (std::vector<int>{0, 2}));
    EXPECT_EQ(analyzer.Lines()[1].strokeIndices, (std::vector<int>{1}));
    // The box spans both pieces from 100 to 900, and from the base at 500 up one x-height to 460.
    EXPECT_EQ(analyzer.Lines()[0].inkBox, IntRect(100, 460, 900, 500));
}

TEST_F(TextAreaAnalysis, ALateDotLeftOfItsWordIsRecognisedWhereItStands)
{
    // The dot is written last, as page stroke 3, but stands directly above the first stroke at x
    // 100.
    SetPage(ListOf({StrokeThrough({{100, 500}, {100, 460}}), WordStroke(200, 400, 500), WordStroke(420, 500, 500),
                    StrokeThrough({{100, 440}})}));
    // Run stroke 3 is page stroke 2 once the dot has moved forward. That stroke has points at 420,
    // 440, 460, 480 and 500, so its last point is 4.
    fake.runs = {RunWithWords({{u"inks", Range(0, 0, 3, 4)}})};
    ASSERT_TRUE(analyzer.Recognize(&progress));
    ASSERT_EQ(analyzer.Lines().size(), 1u);
    EXPECT_EQ(analyzer.Lines()[0].strokeIndices, (std::vector<int>{0, 3, 1, 2}));
    ASSERT_EQ(fake.Strokes().size(), 4u);
    // The engine must receive the dot as the run's second stroke, the same place it takes in
    // strokeIndices.
    EXPECT_EQ(fake.Strokes()[1], (std::vector<Point>{{100, 440}}));
}

TEST_F(TextAreaAnalysis, ProgressOfThreeRunsReachesOneThirdAfterTheFirst)
{
    // The first line crosses from an English into a French area: two runs; the
    // second line one more.
    areas.AddArea(PageArea(IntRect(0, 0, 999, 2000), kFormattedEnglish));
    areas.AddArea(PageArea(IntRect(1000, 0, 2000, 2000), AreaSettings(AreaSettings::kFormattedTextMode, 1, 1)));
    SetPage(ListOf({WordStroke(100, 400, 500), WordStroke(1100, 1400, 500), WordStroke(100, 400, 700)}),
            AreaSettings(0, 10, 2));
    // The first and third strokes share the English entry and the second adds the French one. The
    // page-wide settings are not formatted text and are not used by these strokes, so they add
    // nothing.
    EXPECT_EQ(analyzer.SettingsTable().size(), 2u);
    fake.runs = {RunWithWords({}), RunWithWords({}), RunWithWords({})};
    ASSERT_TRUE(analyzer.Recognize(&progress));
    // Each run reports 0 and 10 of 10. Run i is shifted by 10 * i on a total of 30, so the end of
    // one run and the start of the next give the same value.
    EXPECT_EQ(progress.reports, (Reports{{0, 30}, {10, 30}, {10, 30}, {20, 30}, {20, 30}, {30, 30}}));
    EXPECT_TRUE(analyzer.Lines().empty());  // lines without words are dropped

    progress.reports.clear();
    progress.stopAtReport = 3;
    // Two answers are enough, because the third report is the opening one of the second run and
    // stops recognition there.
    fake.runs.insert(fake.runs.end(), {RunWithWords({{u"first", WholeStroke(page, 0)}}), RunWithWords({})});
    EXPECT_FALSE(analyzer.Recognize(&progress));
    // No further report may follow the one that returned false.
    EXPECT_EQ(progress.reports.size(), 3u);
}

TEST_F(TextAreaAnalysis, SettingsAreNumberedInOrderOfFirstUseAcrossPages)
{
    const AreaSettings french(AreaSettings::kFormattedTextMode, 1, 1);
    areas.AddArea(PageArea(IntRect(0, 0, 999, 999), french));
    areas.AddArea(PageArea(IntRect(1000, 0, 2000, 999), AreaSettings(0, 1, 1)));
    SetPage(ListOf({WordStroke(100, 200, 500), WordStroke(1100, 1200, 500), WordStroke(100, 200, 1500)}));
    // Stroke 0 brings in French as entry 0. Stroke 1 lies in an area without formatted text and
    // adds no entry. Stroke 2, at y 1500, is below both areas and takes the page-wide settings as
    // entry 1.
    EXPECT_EQ(analyzer.SettingsTable(), (std::vector<AreaSettings>{french, kFormattedEnglish}));
    EXPECT_EQ(analyzer.StrokeClass(0), 0);
    EXPECT_EQ(analyzer.StrokeClass(1), TextAreaAnalyzer::kIgnoredStroke);
    // For text strokes the class is the index into the settings table, so this 1 refers to
    // kFormattedEnglish.
    EXPECT_EQ(analyzer.StrokeClass(2), 1);
    EXPECT_TRUE(analyzer.IsFormattedStroke(2));
    EXPECT_FALSE(analyzer.IsFormattedStroke(1));

    // The next page: the table keeps its entries and grows.
    areas = PageAreaList();
    const AreaSettings japanese(AreaSettings::kFormattedTextMode, 8, 2);
    areas.AddArea(PageArea(IntRect(0, 0, 999, 999), japanese));
    SetPage(ListOf({WordStroke(100, 200, 500), WordStroke(100, 200, 1500)}));
    // French keeps index 0 although no stroke on this page uses it, so class numbers from earlier
    // pages keep their meaning. Only Japanese is new, as entry 2.
    EXPECT_EQ(analyzer.SettingsTable(), (std::vector<AreaSettings>{french, kFormattedEnglish, japanese}));
    EXPECT_EQ(analyzer.StrokeClass(0), 2);
    EXPECT_EQ(analyzer.StrokeClass(1), 1);
}

TEST_F(TextAreaAnalysis, APageWithoutFormattedTextMakesNoLinesAndWritesNothing)
{
    SetPage(ListOf({WordStroke(100, 400, 500)}), AreaSettings(0, 10, 2));
    // Having nothing to recognise counts as success, and the engine must not be called at all.
    ASSERT_TRUE(analyzer.Recognize(&progress));
    EXPECT_TRUE(analyzer.Lines().empty());
    EXPECT_TRUE(fake.Calls().empty());
    RecordingWriter writer;
    {
        // The inner scope ends the builder's life before the writer is checked, so output from its
        // destruction would be noticed as well.
        FormattedTextBuilder builder(writer);
        analyzer.WriteFormattedText(builder, false);
    }
    EXPECT_TRUE(writer.calls.empty());
}

TEST_F(TextAreaAnalysis, RangesOutOfBoundsOrInvertedNeitherCrashNorShiftAnExtent)
{
    SetPage(ListOf({WordStroke(100, 280, 500), WordStroke(320, 500, 500)}));
    // Both strokes have ten points. The three bad ranges name strokes past the list, run from
    // point 6 back to 2, and end at point 400; they sit between two good ones to show that later
    // words are not displaced.
    fake.runs = {RunWithWords({{u"good", WholeStroke(page, 0)},
                               {u"beyond", Range(5, 0, 7, 3)},
                               {u"backwards", Range(1, 6, 1, 2)},
                               {u"points", Range(1, 0, 1, 400)},
                               {u"last", WholeStroke(page, 1)}})};
    ASSERT_TRUE(analyzer.Recognize(&progress));
    ASSERT_EQ(analyzer.Lines().size(), 1u);
    TextLine& line = analyzer.Lines()[0];
    // The highlight spans the whole line, so a word can stay uncoloured only for want of ink and
    // not because of its position.
    line.AddHighlight(0, 2000, 0x00ff00);
    for (const WordCandidates& word : line.words) {
        const std::u16string& text = word.candidates.front().text;
        const IntRect extent = WordInkExtent(word, line.strokeCopy);
        if (text == u"good") {
            EXPECT_EQ(extent, IntRect(100, 460, 280, 500));
        } else if (text == u"last") {
            EXPECT_EQ(extent, IntRect(320, 460, 500, 500));
        } else if (text != u" ") {
            // The range ending at point 400 must come out empty too, not cut to the stroke's end.
            // WordInkExtent alone would clamp it, as the next test shows, so the range has to be
            // discarded during recognition.
            EXPECT_TRUE(extent.IsEmpty()) << std::string(text.begin(), text.end());
            EXPECT_EQ(word.highlightColour, WordCandidates::kNoHighlight);
        }
    }
    // The first word runs from 100 to 280, and the width counts both edges: 280 - 100 + 1.
    EXPECT_EQ(line.firstWordWidth, 181);
}

TEST(WordInkExtents, RangesAreClampedToTheStrokes)
{
    const StrokeList strokes = ListOf({StrokeThrough({{0, 0}, {10, 5}, {20, 0}}), StrokeThrough({{30, 9}, {40, 1}})});
    struct Case {
        const char* name;
        int firstStroke, firstPoint, lastStroke, lastPoint;
        IntRect expected;
    };
    // Clamping a stroke index also replaces its point index. A last stroke of 9 becomes stroke 1
    // up to its final point, giving (30, 9) and (40, 1) although lastPoint is 0. A first stroke of
    // -3 becomes stroke 0 from point 0, ignoring firstPoint 4. Inverted ranges are not swapped but
    // yield the empty box.
    const Case cases[] = {
        {"both strokes", 0, 0, 1, 1, IntRect(0, 0, 40, 9)},
        {"from a middle point", 0, 1, 1, 0, IntRect(10, 0, 30, 9)},
        {"one point", 1, 1, 1, 1, IntRect(40, 1, 40, 1)},
        {"points past the stroke's end", 0, 2, 0, 99, IntRect(20, 0, 20, 0)},
        {"a last stroke past the list", 1, 0, 9, 0, IntRect(30, 1, 40, 9)},
        {"a first stroke before the list", -3, 4, 0, 1, IntRect(0, 0, 10, 5)},
        {"a separator's inverted range", 1, 0, 0, 2, IntRect()},
        {"inverted points", 0, 2, 0, 1, IntRect()},
        {"wholly past the list", 4, 0, 6, 0, IntRect()},
    };
    for (const Case& c : cases) {
        WordCandidates word;
        word.firstStroke = c.firstStroke;
        word.firstPoint = c.firstPoint;
        word.lastStroke = c.lastStroke;
        word.lastPoint = c.lastPoint;
        EXPECT_EQ(WordInkExtent(word, strokes), c.expected) << c.name;
    }
    EXPECT_TRUE(WordInkExtent(WordCandidates{}, StrokeList{}).IsEmpty());
}

}  // namespace

namespace {

// The merge programme sums its costs incrementally; it must choose exactly the
// groups that the cost function itself gives. Real sample lines cut in two
// pieces, at spacings from overlapping to far apart, give close calls.
TEST_F(TextAreaAnalysis, MergingChoosesTheGroupsOfTheCostFunction)
{
    const std::vector<std::filesystem::path> files = unipen::LineFiles();
    ASSERT_GE(files.size(), 8u) << unipen::SamplesDir();
    std::mt19937 random(3);
    for (int trial = 0; trial < 6; ++trial) {
        StrokeList strokes;
        std::vector<std::vector<int>> pieces;
        std::int32_t top = 0;
        for (std::size_t f = 0; f < 8; ++f) {
            // Six trials of eight take consecutive files and wrap round when there are fewer than
            // 48. With few files the same lines return, but at other spacings.
            std::vector<StrokePath> line = unipen::ReadStrokes(files[(f + static_cast<std::size_t>(trial) * 8) % files.size()]);
            IntRect box;
            for (const StrokePath& stroke : line) {
                const IntRect strokeBox = stroke.BoundingBox();
                if (!strokeBox.IsEmpty()) {
                    box.Include(strokeBox.left, strokeBox.top);
                    box.Include(strokeBox.right, strokeBox.bottom);
                }
            }
            // A line of five strokes is cut into strokes 0 and 1 and strokes 2 to 4. A line of one
            // stroke leaves its first piece empty, which is why empty pieces are skipped below.
            const std::size_t half = line.size() / 2;
            pieces.emplace_back();
            pieces.emplace_back();
            for (std::size_t s = 0; s < line.size(); ++s) {
                // Moves each line's left edge to 0 and its top edge to the running position, so
                // that vertical spacing is what separates the lines.
                line[s].Translate(-box.left, top - box.top);
                strokes.strokes.emplace_back().path = line[s];
                pieces[pieces.size() - (s < half ? 2 : 1)].push_back(static_cast<int>(strokes.Count()) - 1);
            }
            // Advances by 0.2 to 2 times the line's own height; a factor below 1 makes the next
            // line overlap this one.
            top += static_cast<std::int32_t>((box.bottom - box.top) * std::uniform_real_distribution(0.2, 2.0)(random));
        }
        SetPage(strokes);
        analyzer.EstimateLineHeight();
        std::vector<TextLine>& lines = analyzer.Lines();
        // The analyser's own list is filled by hand, so both methods start from exactly the pieces
        // cut above.
        lines.clear();
        for (const std::vector<int>& piece : pieces) {
            if (piece.empty()) {
                continue;
            }
            TextLine& line = lines.emplace_back(analyzer);
            for (const int stroke : piece) {
                line.AddStroke(stroke);
            }
        }
        // LineMergeCost(l, k) takes a span of neighbouring lines, so this order decides which
        // pieces can be grouped at all. It must be settled before any cost is computed.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const TextLine& a, const TextLine& b) { return a.MeanY() < b.MeanY(); });

        // The programme as written: every group's cost from the cost function.
        const int n = static_cast<int>(lines.size());
        std::vector<double> best(static_cast<std::size_t>(n));
        std::vector<int> start(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            for (int l = 0; l <= k; ++l) {
                const double total = (l == 0 ? 0.0 : best[static_cast<std::size_t>(l - 1)]) + analyzer.LineMergeCost(l, k);
                // The case l == 0 sets the starting value. The strict comparison keeps the
                // smallest l on a tie, which means the longest last group.
                if (l == 0 || total < best[static_cast<std::size_t>(k)]) {
                    best[static_cast<std::size_t>(k)] = total;
                    start[static_cast<std::size_t>(k)] = l;
                }
            }
        }
        std::vector<std::vector<int>> expected;
        for (int end = n; end > 0; end = start[static_cast<std::size_t>(end - 1)]) {
            std::vector<int> group;
            for (int i = start[static_cast<std::size_t>(end - 1)]; i < end; ++i) {
                const auto& indices = lines[static_cast<std::size_t>(i)].strokeIndices;
                group.insert(group.end(), indices.begin(), indices.end());
            }
            // Only membership is compared, so the indices are sorted here and again for the merged
            // lines.
            std::sort(group.begin(), group.end());
            expected.insert(expected.begin(), group);
        }

        // Runs after the expected groups are complete, because it changes the same list that the
        // costs and stroke indices were read from.
        analyzer.MergeLinePieces();
        std::vector<std::vector<int>> merged;
        for (const TextLine& line : lines) {
            std::vector<int> group = line.strokeIndices;
            std::sort(group.begin(), group.end());
            merged.push_back(group);
        }
        EXPECT_EQ(merged, expected) << "trial " << trial;
        // Guards against agreement on leaving the pieces as they were, which would test nothing.
        EXPECT_LT(merged.size(), static_cast<std::size_t>(n)) << "trial " << trial << ": nothing merged";
    }
}

}  // namespace
