// The rich-text conversion of a page against the real engine library: the
// text-area analysis over libQuilloraEngine on Hershey print, written as
// formatted text.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/engine/EngineSession.h"
#include "testing/engine/PenSamples.h"
#include "engine_e2e/RealEngineTest.h"
#include "ink/PageAreaList.h"
#include "ink/ProgressCallbacks.h"
#include "ink/StrokeList.h"
#include "recognition/EngineFunctions.h"
#include "recognition/FormattedTextBuilder.h"
#include "recognition/Languages.h"
#include "recognition/RealEngineFunctions.h"
#include "recognition/TextAreaAnalyzer.h"
#include "testing/ink/RecordingWriter.h"

namespace {

constexpr int kEnglishUS = 10;
constexpr int kPrintStyle = 1;

class CountingProgress : public ProgressCallback {
public:
    bool Report(int, int) override
    {
        ++reports;
        return true;
    }
    int reports = 0;
};

class TextAreaEndToEnd : public RealEngineTest {
protected:
    TextAreaEndToEnd() : RealEngineTest("quillora-e2e-text-area-") {}
};

void Append(StrokeList& page, const std::vector<engine::testing::Stroke>& strokes)
{
    for (const engine::testing::Stroke& stroke : strokes) {
        InkStroke ink;
        for (const engine::testing::Point& point : stroke) {
            ink.path.points.push_back(Point{point.x, point.y});
        }
        page.strokes.push_back(std::move(ink));
    }
}

TEST_F(TextAreaEndToEnd, AnIndentedUnderlinedLineUnderATitle)
{
    ASSERT_TRUE(IsLanguageInstalled(kEnglishUS)) << "en_US is not installed (rebuild engine_resources)";
    engine::testing::HersheyFont font;
    ASSERT_TRUE(font.Load(engine::testing::HersheyFontFolder() / "futural.jhf"))
        << "Hershey font futural.jhf missing (hershey-fonts-data)";

    // A short title, and a line below it indented by far more than a cluster of
    // paragraph starts is wide; both without descenders, so the ink's lowest
    // point is the base line.
    StrokeList page;
    Append(page, font.Draw("Notes", 100, 300, 4.0));
    const std::size_t titleStrokes = page.Count();
    Append(page, font.Draw("more notes", 600, 500, 4.0));
    PageAreaList areas;
    areas.AddArea(PageArea(IntRect(0, 0, 2100, 2970), AreaSettings(AreaSettings::kFormattedTextMode, kEnglishUS,
                                                                    kPrintStyle)));
    const AreaSettings global(0, kEnglishUS, 2);

    // The line height the analysis will find (a straight line adds no turning distance).
    TextAreaAnalyzer analyzer;
    analyzer.SetStrokes(page);
    analyzer.AssignStrokeAreas(areas, global);
    analyzer.EstimateLineHeight();
    const double h = analyzer.LineHeight();

    // The underline half a line height under the indented line's base line.
    IntRect indented;
    for (std::size_t i = titleStrokes; i < page.Count(); ++i) {
        for (const Point& point : page.strokes[i].Points()) {
            indented.Include(point.x, point.y);
        }
    }
    const std::int32_t underlineY = indented.bottom + static_cast<std::int32_t>(h / 2.0);
    page.strokes.push_back(InkStroke());
    page.strokes.back().path.points = {{indented.left, underlineY}, {indented.right, underlineY}};

    analyzer.SetStrokes(page);
    analyzer.AssignStrokeAreas(areas, global);
    CountingProgress progress;
    ASSERT_TRUE(analyzer.Recognize(&progress, 0));
    EXPECT_GT(progress.reports, 0);
    EXPECT_EQ(analyzer.StrokeClass(static_cast<int>(page.Count()) - 1), TextAreaAnalyzer::kUnderlineStroke);
    ASSERT_EQ(analyzer.Lines().size(), 2u);

    RecordingWriter writer;
    {
        FormattedTextBuilder builder(writer);
        analyzer.WriteFormattedText(builder, false);
    }
    EXPECT_EQ(writer.calls, (std::vector<std::string>{
                                "SetTextColor(0x000000b0)", "SetBold(false)", "SetHighlightColor(0x00ffffff)",
                                "SetUnderline(false)", "WriteText(\"Notes\\u000A\")",
                                // the tab opens the paragraph in the default format
                                "SetTextColor(0x00000000)", "SetBold(false)", "SetHighlightColor(0x00ffffff)",
                                "SetUnderline(false)", "WriteText(\"\\u0009\")",
                                "SetTextColor(0x000000b0)", "SetBold(false)", "SetHighlightColor(0x00ffffff)",
                                "SetUnderline(true)", "WriteText(\"more notes\")"}));
}

}  // namespace
