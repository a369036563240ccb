// The page recognition against the real engine library: a mode "text with
// shapes" area holding a line of Hershey print and a box.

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
#include "ink/SegmentedInk.h"
#include "ink/StrokeList.h"
#include "recognition/EngineFunctions.h"
#include "recognition/Languages.h"
#include "recognition/RealEngineFunctions.h"
#include "recognition/content/ContentLayer.h"
#include "recognition/page/PageRecognition.h"

namespace {

// The words are written as one pen-down stroke each, joined by straight
// jumps, so the classifier takes them for text; the on-line recogniser of
// English reads such joined print as script, so the page is French, whose
// engine reads the rendered ink.
constexpr int kFrench = 1;
constexpr int kPrintStyle = 1;

class CountingStep : public StepCallback {
public:
    bool KeepGoing() override
    {
        ++polls;
        return true;
    }
    int polls = 0;
};

class PageRecognitionEndToEnd : public RealEngineTest {
protected:
    PageRecognitionEndToEnd() : RealEngineTest("quillora-e2e-page-") {}
};

// A pen samples its trace densely; the font gives only the vertices, so every
// segment is filled in at about 4 units.
InkStroke Sampled(const engine::testing::Stroke& vertices)
{
    InkStroke stroke;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Point to{vertices[i].x, vertices[i].y};
        if (i > 0) {
            const Point from{vertices[i - 1].x, vertices[i - 1].y};
            const int steps = std::max(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 4);
            for (int step = 1; step < steps; ++step) {
                stroke.path.points.push_back(
                    {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
            }
        }
        stroke.path.points.push_back(to);
    }
    return stroke;
}

void AppendLine(StrokeList& page, Point from, Point to)
{
    InkStroke stroke;
    for (int i = 0; i <= 20; ++i) {
        stroke.path.points.push_back({from.x + (to.x - from.x) * i / 20, from.y + (to.y - from.y) * i / 20});
    }
    page.strokes.push_back(stroke);
}

TEST_F(PageRecognitionEndToEnd, PrintAndABoxBecomeOneLineAndOneRectangle)
{
    ASSERT_TRUE(IsLanguageInstalled(kFrench)) << "fr_FR is not installed (rebuild engine_resources)";
    engine::testing::HersheyFont font;
    ASSERT_TRUE(font.Load(engine::testing::HersheyFontFolder() / "futural.jhf"))
        << "Hershey font futural.jhf missing (hershey-fonts-data)";

    // Each word written without lifting the pen, as the classifier knows
    // handwriting: its turning adds up over the whole word.
    StrokeList page;
    constexpr double scale = 4.0;
    std::int32_t x = 100;
    for (const std::string word : {"hello", "world"}) {
        engine::testing::Stroke joined;
        for (const engine::testing::Stroke& glyph : font.Draw(word, x, 300, scale)) {
            joined.insert(joined.end(), glyph.begin(), glyph.end());
        }
        const InkStroke stroke = Sampled(joined);
        for (const Point& point : stroke.Points()) {
            x = std::max(x, point.x);
        }
        x += static_cast<std::int32_t>(20 * scale);
        page.strokes.push_back(stroke);
    }
    AppendLine(page, {300, 800}, {900, 800});
    AppendLine(page, {900, 800}, {900, 1200});
    AppendLine(page, {900, 1200}, {300, 1200});
    AppendLine(page, {300, 1200}, {300, 800});
    PageAreaList areas;
    areas.AddArea(PageArea(IntRect(0, 0, 2100, 2970), AreaSettings(2, kFrench, kPrintStyle)));

    SegmentedInk progress(2100, 2970);
    ContentLayer layer;
    CountingStep step;
    ASSERT_TRUE(RecognizePage(areas, page, progress, layer, step, AreaSettings(AreaSettings::kIgnoreMode, 0, 2)));

    EXPECT_GT(step.polls, 0);
    ASSERT_EQ(layer.TextLines().size(), 1u);
    EXPECT_EQ(layer.TextLines()[0].text, u"hello world");
    ASSERT_EQ(layer.ShapeGroups().size(), 1u);
    const ContentShapeGroup& box = layer.ShapeGroups()[0];
    EXPECT_EQ(box.Strokes().Count(), 4u);
    ASSERT_NE(box.ChosenShape(), nullptr);
    EXPECT_EQ(box.ChosenShape()->KindName(), "rectangle");
}

}  // namespace
