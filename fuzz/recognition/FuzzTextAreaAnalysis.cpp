#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ink/PageAreaList.h"
#include "ink/ProgressCallbacks.h"
#include "ink/StrokeList.h"
#include "recognition/FormattedTextBuilder.h"
#include "recognition/TextAreaAnalyzer.h"
#include "testing/fuzz/FuzzBytes.h"
#include "testing/ink/RecordingWriter.h"
#include "testing/recognition/FakeEngine.h"

// A page of strokes and the scripted engine's answers from the bytes, through
// the whole rich-text conversion of one page: area assignment, recognition
// and formatted text. Nothing is checked but that it ends without undefined
// behaviour; the inputs are as wild as a damaged file and a confused engine
// can make them.
//
// Bytes: a flags byte (bit 0 keep line returns, bit 1 a second area with
// another language over the right half, bits 2-4 the progress report that
// stops the run, 0 never); a stroke count; per stroke a point count, a pen
// byte (bit 7 translucent, bit 6 wide coordinates, bits 0-5 the pen size) and
// its points (two int16 each, or two int32 when wide); then engine runs until
// the bytes end: a segment count, per segment six int16 of ink range, a
// selected index, a candidate count and per candidate a text and a score byte.
namespace {

const char16_t* const kTexts[] = {
    u"1", u".", u" ", u"1.", u"2.", u"3)", u"-", u"->", u"\u2192", u"=>", u"\u21D2", u"a", u"(a)", u"ii.",
    u"iii.", u"\u2460", u"\u2713", u"Apples", u"\u65E5\u672C", u"\u203B", u"x y", u"\t", u"(10)", u"A.)",
};

class StoppingProgress : public ProgressCallback {
public:
    explicit StoppingProgress(int stopAt) : stopAt_(stopAt) {}
    bool Report(int, int) override { return ++reports_ != stopAt_; }

private:
    int stopAt_;
    int reports_ = 0;
};

StrokeList ReadStrokes(FuzzBytes& in)
{
    StrokeList strokes;
    const int count = in.Byte() % 64;
    for (int s = 0; s < count && !in.Done(); ++s) {
        const int points = in.Byte() % 48;
        const std::uint8_t pen = in.Byte();
        InkStroke& stroke = strokes.strokes.emplace_back();
        stroke.pen.colour = (pen & 0x80) != 0 ? 0x80ffff00u : 0xff0000b0u;
        stroke.pen.width = stroke.pen.height = static_cast<float>(pen & 0x3f) / 4.0f + 0.5f;
        const bool wide = (pen & 0x40) != 0;
        for (int p = 0; p < points && !in.Done(); ++p) {
            const std::int32_t x = wide ? in.Int32() : in.Int16();
            const std::int32_t y = wide ? in.Int32() : in.Int16();
            stroke.path.points.push_back({x, y});
        }
    }
    return strokes;
}

std::vector<FakeRun> ReadRuns(FuzzBytes& in)
{
    std::vector<FakeRun> runs;
    while (!in.Done() && runs.size() < 64) {
        FakeResult result;
        const int segments = in.Byte() % 9;
        for (int s = 0; s < segments; ++s) {
            FakeSegment segment;
            segment.range = KxInkRange{in.Int16(), in.Int16(), in.Int16(), in.Int16(), in.Int16(), in.Int16()};
            segment.selected = in.Byte() % 4;
            const int candidates = in.Byte() % 5;
            for (int c = 0; c < candidates; ++c) {
                const std::u16string text = kTexts[in.Byte() % (sizeof kTexts / sizeof kTexts[0])];
                const double score = (static_cast<double>(in.Byte()) - 32.0) / 200.0;
                segment.candidates.push_back(FakeCandidate{text, score});
            }
            result.segments.push_back(std::move(segment));
        }
        runs.push_back(FakeRun{{{0, 10}, {10, 10}}, 1, result});
    }
    return runs;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // No user lexicon or stored replacements of the machine take part.
    setenv("XDG_DATA_HOME", "/nonexistent/quillora-fuzz", 1);
    setenv("QUILLORA_PROGRAM_FOLDER", "/nonexistent/quillora-fuzz", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzBytes in(data, size);
    const std::uint8_t flags = in.Byte();
    const StrokeList strokes = ReadStrokes(in);

    FakeEngine engine;
    engine.runs = ReadRuns(in);

    PageAreaList areas;
    if ((flags & 0x02) != 0) {
        areas.AddArea(PageArea(IntRect(0, -32768, 32767, 32767), AreaSettings(AreaSettings::kFormattedTextMode, 1, 0)));
    }
    TextAreaAnalyzer analyzer;
    analyzer.SetStrokes(strokes);
    analyzer.AssignStrokeAreas(areas, AreaSettings(AreaSettings::kFormattedTextMode, 10, 1));
    StoppingProgress progress((flags >> 2) & 0x07);
    analyzer.Recognize(&progress, 0);

    RecordingWriter writer;
    FormattedTextBuilder builder(writer);
    analyzer.WriteFormattedText(builder, (flags & 0x01) != 0);
    return 0;
}
