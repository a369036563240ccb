/*
 * Runs hand-built lines of words through TextAreaAnalyzer and FormattedTextBuilder and checks the
 * calls that reach a RecordingWriter, which logs each one as a string. Most tests compare just the
 * text joined from that log, while those about formats compare the whole list of calls. The list
 * label tests look at the candidates left on the analyzer's lines, either after a write or after
 * calling the search directly. The builder holds text back until its run ends, so the log is
 * complete only once the builder has been destroyed. The ListLabel and indent level functions are
 * also tested alone, without any ink.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "TextAreaPages.h"
#include "UserTableFolders.h"
#include "recognition/FormattedTextBuilder.h"
#include "recognition/ListLabel.h"
#include "recognition/TextAreaAnalyzer.h"
#include "testing/ink/RecordingWriter.h"

namespace {

using text_area_pages::LineSpec;
using text_area_pages::Space;
using text_area_pages::Word;
using text_area_pages::WordSpec;

constexpr double kH = 40.0;  // line height of the hand-built pages: 11 h = 440 is a full line
// Distance between the base lines of the numbered page. Other pages write their bases out, mostly
// with the same step: 200, 300, 400.
constexpr std::int32_t kSpacing = 100;

// The texts of the WriteText calls, joined, with line feeds and tabs as such.
std::string WrittenText(const std::vector<std::string>& calls)
{
    std::string text;
    for (const std::string& call : calls) {
        const std::string prefix = "WriteText(\"";
        // With a start position of 0, rfind looks at the beginning of the call only, so this is a
        // prefix test. The Set... calls are skipped here.
        if (call.rfind(prefix, 0) != 0) {
            continue;
        }
        // The prefix is 11 characters long and the call ends in a quote and a bracket, hence the
        // 2. WriteText("ab") has 15 characters, which leaves 15 - 11 - 2 = 2 for the body.
        const std::string body = call.substr(prefix.size(), call.size() - prefix.size() - 2);
        for (std::size_t i = 0; i < body.size(); ++i) {
            // An escape is 6 characters long: 5 are skipped here and the sixth by the loop. Near
            // the end of the body compare sees fewer than 6 characters and simply finds no match.
            if (body.compare(i, 6, "\\u000A") == 0) {
                text += '\n';
                i += 5;
            } else if (body.compare(i, 6, "\\u0009") == 0) {
                text += '\t';
                i += 5;
            } else {
                // Other escapes pass through unchanged, which is why the Japanese case below
                // expects its text in escaped form.
                text += body[i];
            }
        }
    }
    return text;
}

// The analyzer belongs to the fixture, so a test can still examine its lines after Write or
// WriteText has returned. Each test gets a new fixture, but the cases looped over within one test
// share the same analyzer.
class FormattedText : public UserTableFolders {
protected:
    // Builds the lines, writes them and returns the writer's log.
    std::vector<std::string> Write(const std::vector<LineSpec>& lines, bool keepLineReturns = false)
    {
        // Tests call this repeatedly on one analyzer and expect the text of the latest page alone,
        // so BuildLines has to replace the earlier lines.
        text_area_pages::BuildLines(analyzer, lines, kH);
        RecordingWriter writer;
        {
            // The inner scope ends the builder before the log is returned. Otherwise the last run,
            // which no format change or line feed has ended, would be missing.
            FormattedTextBuilder builder(writer);
            analyzer.WriteFormattedText(builder, keepLineReturns);
        }
        return writer.calls;
    }

    std::string WriteText(const std::vector<LineSpec>& lines, bool keepLineReturns = false)
    {
        return WrittenText(Write(lines, keepLineReturns));
    }

    TextAreaAnalyzer analyzer;
};

// A line of one full-width word (wider than 11 line heights).
LineSpec FullLine(std::int32_t base, std::u16string text, std::int32_t left = 100)
{
    // The width is 900, well above the 440 of a full line, so the width never ends the paragraph
    // after such a line.
    return LineSpec{base, {Word(std::move(text), left, left + 900)}};
}

TEST_F(FormattedText, NumberedLinesAtOneLeftEdgeBecomeParagraphsWithTheirLabels)
{
    std::vector<LineSpec> lines;
    const std::u16string labels[] = {u"1.", u"2.", u"3."};
    const std::u16string items[] = {u"Apples", u"Pears", u"Plums"};
    for (int i = 0; i < 3; ++i) {
        lines.push_back({200 + i * kSpacing, {Word(labels[i], 100, 140), Space(), Word(items[i], 180, 1000)}});
    }
    // The lines are 900 wide and one spacing apart, a shape that joins with spaces when there are
    // no labels. The line feeds therefore come from the recognised labels.
    EXPECT_EQ(WriteText(lines), "1. Apples\n2. Pears\n3. Plums");
    for (int i = 0; i < 3; ++i) {
        const TextLine& line = analyzer.Lines()[static_cast<std::size_t>(i)];
        // BestListCandidate gives a position in listCandidates, or -1 if there is none. The
        // candidates exist here because WriteText has already run on this page.
        const ListCandidate& best = line.listCandidates[static_cast<std::size_t>(line.BestListCandidate())];
        EXPECT_EQ(best.style, 12);
        // The index counts from 0, so "3." is index 2 of style 12.
        EXPECT_EQ(best.index, i);
    }
}

TEST_F(FormattedText, LabelSpacingIsMadeRegular)
{
    struct Case {
        const char* name;
        std::vector<WordSpec> words;
        std::string expected;
    };
    // The label and its word may arrive split, glued or with extra space words, yet the text has
    // the label in one piece and one space after it. The exception is a glued word that begins
    // with a sign: nothing is inserted before it.
    const std::vector<Case> cases = {
        {"a space word inside the label is dropped",
         {Word(u"1", 100, 120), Space(), Word(u".", 140, 150), Space(), Word(u"Apples", 180, 1000)},
         "1. Apples"},
        {"a label glued to its word gets one space", {Word(u"1.", 100, 140), Word(u"Apples", 150, 1000)}, "1. Apples"},
        {"a label split into two words is joined", {Word(u"1", 100, 120), Word(u".", 125, 140), Space(),
                                                    Word(u"Apples", 180, 1000)},
         "1. Apples"},
        {"a glued word starting with a sign gets no space", {Word(u"1.", 100, 140), Word(u"(new)", 150, 1000)},
         "1.(new)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteText({{200, c.words}}), c.expected) << c.name;
    }
}

TEST_F(FormattedText, LabelsOfUpToThreeCharactersAreRecognised)
{
    struct Case {
        std::u16string label;
        std::optional<int> style;  // the best candidate's style, none for plain text
    };
    // Length decides here, not the label table: ListLabel does know "iii." and "(10)", but at four
    // characters they count as plain text, while "(9)" with three is found.
    const Case cases[] = {{u"ii.", 20},          {u"IV.", 21},  {u"iii.", std::nullopt}, {u"viii.", std::nullopt},
                          {u"(10)", std::nullopt}, {u"(9)", 25},  {u"->", 6},             {u"\u2192", 6},
                          {u"=>", 7},              {u"-", 1},     {u"b)", 16}};
    for (const Case& c : cases) {
        text_area_pages::BuildLines(analyzer, {{200, {Word(c.label, 100, 160), Space(), Word(u"Notes", 200, 1000)}}},
                                    kH);
        TextLine& line = analyzer.Lines().front();
        // No text is written in this test, so the search has to be started by hand before the
        // candidates can be read.
        line.FindListCandidates(12);
        const ListCandidate& best = line.listCandidates[static_cast<std::size_t>(line.BestListCandidate())];
        // Style 0 has the empty label and stands for plain text. It is a candidate like the
        // others, so a best candidate exists even where no label was found.
        EXPECT_EQ(best.style, c.style.value_or(0)) << std::string(c.label.begin(), c.label.end());
    }
}

TEST_F(FormattedText, EveryLabelWithAScoreIsKeptAsACandidate)
{
    // The lines mix whole labels, labels spread over several words, and words with several scored
    // readings, so that candidates of many styles compete on one line.
    const std::vector<std::vector<WordSpec>> lines = {
        {Word(u"1.", 100, 140), Space(), Word(u"Apples", 180, 1000)},
        {Word(u"1", 100, 120), Space(), Word(u".", 140, 150), Space(), Word(u")", 160, 170)},
        {WordSpec{{{u"->", 0.4}, {u"\u2192", 0.4}, {u"=>", 0.3}}, 100, 140, PenStyle{}}, Word(u"go", 180, 400)},
        {Word(u"(", 100, 110), Word(u"b", 115, 130), Word(u")", 135, 140), Word(u"x", 180, 200)},
        {WordSpec{{{u"xii.", 0.5}, {u"A.)", 0.4}, {u"\u2460", 0.3}, {u"-", 0.2}}, 100, 140, PenStyle{}}},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text_area_pages::BuildLines(analyzer, {{200, lines[i]}}, kH);
        TextLine& line = analyzer.Lines().front();
        // The argument is the same number as the index bound in the loop below. Both have to cover
        // the same labels for the comparison to hold.
        line.FindListCandidates(30);
        for (int style = 0; style < kListStyleCount; ++style) {
            // Styles below kFirstNumberedListStyle have one label whatever the index, so index 0
            // is enough for them.
            for (int index = 0; index < (style < kFirstNumberedListStyle ? 1 : 30); ++index) {
                // An empty label means that a numbered style has run out, as style 15 does after
                // "z." at index 25. Style 0 is let through because its label is empty by
                // definition and still gets a score.
                if (style != 0 && ListLabel(style, index).empty()) {
                    break;
                }
                const ListCandidate scored = line.ScoreListLabel(style, index);
                // A candidate matches only if its style, index, score and word path all agree. The
                // scores are compared exactly, so the search must yield the very value that a
                // direct ScoreListLabel call gives.
                const bool kept = std::any_of(line.listCandidates.begin(), line.listCandidates.end(),
                                              [&](const ListCandidate& c) {
                                                  return c.style == style && c.index == scored.index &&
                                                         c.score == scored.score && c.wordPath == scored.wordPath;
                                              });
                // This checks both directions: a label with a positive score must be among the
                // candidates, and one that scores 0 must not be.
                EXPECT_EQ(kept, scored.score > 0.0) << "line " << i << " style " << style << " index " << index;
            }
        }
    }
}

TEST_F(FormattedText, ALabelIsConfirmedByALabelThatMayPrecedeIt)
{
    // "3." is only the second reading of its word: alone it loses to "Bo",
    // confirmed by "1." two lines above (an advance of 2 within 2 lines) it wins.
    const auto page = [](std::u16string label) {
        WordSpec first{{{u"Bo", 0.5}, {label, 0.3}}, 100, 140, PenStyle{}};
        return std::vector<LineSpec>{
            {200, {Word(u"1.", 100, 140), Space(), Word(u"alpha", 180, 1000)}},
            {300, {Word(u"middle", 180, 1000)}},
            {400, {first, Space(), Word(u"gamma", 180, 1000)}},
        };
    };
    EXPECT_EQ(WriteText(page(u"3.")), "1. alpha middle\n3. gamma");
    // From "1." to "5." is an advance of 4 within two lines, too much to confirm the weaker
    // reading. "Bo" stays, and without a label the line continues the paragraph.
    EXPECT_EQ(WriteText(page(u"5.")), "1. alpha middle Bo gamma");
}

TEST_F(FormattedText, LineBreaksBecomeParagraphEndsOrJoiningSpaces)
{
    struct Case {
        const char* name;
        std::vector<LineSpec> lines;
        bool keepLineReturns;
        std::string expected;
    };
    // The numbers lie close to the limits. "short" is 430 wide, just under 440. The step from 300
    // to 500 is 200, above 1.6 * 100 = 160, so an empty line appears. In the last case the typical
    // spacing is 0 and the line height of 40 takes its place: the step of 50 stays below 1.6 * 40
    // = 64 and the line still joins.
    const std::vector<Case> cases = {
        {"a line one spacing below a full line continues it",
         {FullLine(200, u"one"), FullLine(300, u"two"), FullLine(400, u"three")}, false, "one two three"},
        {"a line narrower than 11 line heights ends its paragraph",
         {FullLine(200, u"one"), {300, {Word(u"short", 100, 530)}}, FullLine(400, u"three")}, false,
         "one short\nthree"},
        {"a gap of more than 1.6 spacings leaves an empty line",
         {FullLine(200, u"one"), FullLine(300, u"two"), FullLine(500, u"three")}, false, "one two\n\nthree"},
        {"kept line returns break every line",
         {FullLine(200, u"one"), FullLine(300, u"two"), FullLine(400, u"three")}, true, "one\ntwo\nthree"},
        {"Japanese lines join without a space",
         {FullLine(200, u"\u65E5\u672C\u8A9E\u306E"), FullLine(300, u"\u6587\u7AE0\u3067\u3059")}, false,
         "\\u65E5\\u672C\\u8A9E\\u306E\\u6587\\u7AE0\\u3067\\u3059"},
        {"a page whose spacings are all 0 still decides",
         {FullLine(200, u"one"), FullLine(200, u"two"), FullLine(200, u"three")}, false, "one two three"},
        {"a typical spacing of 0 stands for the line height",
         {FullLine(200, u"one"), FullLine(200, u"two"), FullLine(200, u"three"), FullLine(250, u"four")}, false,
         "one two three four"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteText(c.lines, c.keepLineReturns), c.expected) << c.name;
    }
}

TEST_F(FormattedText, ParagraphStartsFarApartGetIndentLevels)
{
    // A start at 190 is 90 away from the first, within the 92 of one cluster, while 200 is 100
    // away and opens a second. 600 still gets a single tab, because the level counts clusters and
    // not distance.
    struct Case {
        std::int32_t secondLeft;
        std::string expected;
    };
    // Short lines, so each is a paragraph; clusters are 2.3 line heights (92) wide.
    const Case cases[] = {{100, "first\nsecond"}, {190, "first\nsecond"}, {200, "first\n\tsecond"},
                          {600, "first\n\tsecond"}};
    for (const Case& c : cases) {
        EXPECT_EQ(WriteText({{200, {Word(u"first", 100, 300)}}, {300, {Word(u"second", c.secondLeft, c.secondLeft + 200)}}}),
                  c.expected)
            << c.secondLeft;
    }
}

TEST(IndentLevels, ClustersOfParagraphStarts)
{
    // The starts need not be sorted. In order they form the clusters 100 and 110, then 250, then
    // 400 and 405, since 2.3 * 40 = 92 is the widest a cluster gets. A boundary is the last start
    // of each cluster except the final one.
    const std::vector<double> boundaries = FindIndentLevels({400, 100, 110, 250, 405}, 40.0);
    EXPECT_EQ(boundaries, (std::vector<double>{110, 250}));
    EXPECT_EQ(IndentLevelOf(boundaries, 100), 0);
    // A start equal to a boundary still belongs to the level that the boundary closes.
    EXPECT_EQ(IndentLevelOf(boundaries, 110), 0);
    EXPECT_EQ(IndentLevelOf(boundaries, 250), 1);
    EXPECT_EQ(IndentLevelOf(boundaries, 405), 2);
    EXPECT_TRUE(FindIndentLevels({}, 40.0).empty());
}

TEST_F(FormattedText, WordsAreWrittenInTheirPensFormatWithHighlightAndUnderline)
{
    // The two pens differ in size alone: 9 comes out bold and 8 does not. The top byte of the pen
    // colour does not appear in SetTextColor.
    WordSpec red = Word(u"red", 100, 300);
    red.pen = PenStyle(0xffff0000, 9.0f, 9.0f, 0);
    WordSpec thin = Word(u"thin", 360, 1000);
    thin.pen = PenStyle(0xffff0000, 8.0f, 8.0f, 0);
    // The page is built here and not through Write, because highlight and underline have to be set
    // on the words between building and writing.
    text_area_pages::BuildLines(analyzer, {{200, {red, Space(), thin}}}, kH);
    for (WordCandidates& word : analyzer.Lines()[0].words) {
        word.highlightColour = 0x00ff00;
        word.underline = true;
    }
    // The space is a word of its own, so index 2 is "thin".
    analyzer.Lines()[0].words[2].underline = false;
    RecordingWriter writer;
    {
        FormattedTextBuilder builder(writer);
        analyzer.WriteFormattedText(builder, false);
    }
    // Each run repeats all four format calls, even those whose value has not changed. The space
    // forms a separate run because it differs from "red" in boldness and from "thin" in underline.
    EXPECT_EQ(writer.calls, (std::vector<std::string>{
                                "SetTextColor(0x00ff0000)", "SetBold(true)", "SetHighlightColor(0x0000ff00)",
                                "SetUnderline(true)", "WriteText(\"red\")",
                                // the space word takes the pen of the stroke after it
                                "SetTextColor(0x00ff0000)", "SetBold(false)", "SetHighlightColor(0x0000ff00)",
                                "SetUnderline(true)", "WriteText(\" \")",
                                "SetTextColor(0x00ff0000)", "SetBold(false)", "SetHighlightColor(0x0000ff00)",
                                "SetUnderline(false)", "WriteText(\"thin\")"}));
}

TEST_F(FormattedText, TheBuilderWritesARunWhenTheFormatChanges)
{
    RecordingWriter writer;
    CharFormat blue;
    blue.colour = 0x0000ff;
    {
        FormattedTextBuilder builder(writer);
        builder.SetFormat(blue);
        builder.AppendText(u"a");
        // Setting an equal format does not end the run, so nothing reaches the writer before the
        // highlighted space below.
        builder.SetFormat(blue);
        builder.AppendSpace(CharFormat::kNoHighlight, false);  // the same format: the run goes on
        builder.AppendText(u"b");
        EXPECT_TRUE(writer.calls.empty());
        // The new highlight and underline end the run "a b". The space itself waits in the next
        // run, which keeps the blue colour.
        builder.AppendSpace(0xffff00, true);
        EXPECT_EQ(writer.calls, (std::vector<std::string>{"SetTextColor(0x000000ff)", "SetBold(false)",
                                                          "SetHighlightColor(0x00ffffff)", "SetUnderline(false)",
                                                          "WriteText(\"a b\")"}));
        writer.calls.clear();
        builder.NewLine();  // the line feed ends the run, the format is reset
        EXPECT_EQ(writer.calls, (std::vector<std::string>{"SetTextColor(0x000000ff)", "SetBold(false)",
                                                          "SetHighlightColor(0x00ffff00)", "SetUnderline(true)",
                                                          "WriteText(\" \\u000A\")"}));
        EXPECT_EQ(builder.Format(), CharFormat{});
        writer.calls.clear();
        // No SetFormat call follows the line feed, so "c" is written in the default format, and
        // only when the builder goes out of scope.
        builder.AppendText(u"c");
    }
    EXPECT_EQ(writer.calls, (std::vector<std::string>{"SetTextColor(0x00000000)", "SetBold(false)",
                                                      "SetHighlightColor(0x00ffffff)", "SetUnderline(false)",
                                                      "WriteText(\"c\")"}));
}

TEST_F(FormattedText, ALineWhoseFirstWordHasNoScoreIsStillWritten)
{
    EXPECT_EQ(WriteText({{200, {Word(u"hello", 100, 300, 0.0), Space(), Word(u"world", 360, 600)}}}),
              "hello world");
    // With a score of 0 for the first word not even plain text becomes a candidate. The writing
    // code has to cope with -1 and must not use it as a position.
    EXPECT_EQ(analyzer.Lines()[0].BestListCandidate(), -1);
}

TEST_F(FormattedText, CircledDigitLabelsComeOutAsReplaced)
{
    // The circled digit is itself the label of style 10 at index 0, but the text receives its
    // replacement "1)".
    EXPECT_EQ(WriteText({{200, {Word(u"\u2460", 100, 140), Space(), Word(u"Milk", 180, 1000)}}}), "1) Milk");
}

TEST_F(FormattedText, NoLinesWriteNothing)
{
    // The whole log is empty, without even a format call: a builder that was given no text writes
    // no run when it is destroyed.
    EXPECT_TRUE(Write({}).empty());
}

TEST(ListLabels, EveryStyleWithinItsRange)
{
    struct Case {
        int style;
        int index;
        std::u16string label;
    };
    // The cases sit on the edges of the ranges. Style 10 ends after 9 labels, style 12 after 99,
    // style 15 after 26 letters and style 20 after 12 numerals; beyond that the label is empty. A
    // style without numbers ignores its index, as {1, 7} shows, and styles outside 0 to 26 give an
    // empty label.
    const Case cases[] = {
        {0, 0, u""},          {1, 7, u"-"},          {5, 0, u"\u2022"},    {9, 0, u"\u21B3"},
        {10, 0, u"\u2460"},   {10, 8, u"\u2468"},    {10, 9, u""},         {11, 0, u"1-"},
        {12, 98, u"99."},     {12, 99, u""},         {13, 9, u"10)"},      {15, 25, u"z."},
        {15, 26, u""},        {17, 0, u"A-"},        {19, 2, u"C)"},       {20, 2, u"iii."},
        {20, 11, u"xii."},    {20, 12, u""},         {21, 3, u"IV."},      {22, 0, u"(a)"},
        {23, 1, u"b.)"},      {24, 0, u"A.)"},       {25, 9, u"(10)"},     {26, 0, u"1.)"},
        {12, -1, u""},        {27, 0, u""},          {-1, 0, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListLabel(c.style, c.index), c.label) << c.style << " " << c.index;
    }
}

}  // namespace
