/*
 * Times both directions between RTF text and a QTextDocument, using one generated text. The
 * reading benchmark parses that text in each iteration; the writing one parses it once, untimed,
 * and then serialises the same document repeatedly. Both report throughput in bytes of RTF.
 */
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include <QGuiApplication>
#include <QTextDocument>

#include "app/richtext/RtfDocumentReader.h"
#include "app/richtext/RtfDocumentWriter.h"
#include "export/RtfWriter.h"

namespace {

// Text documents need the GUI application for their fonts.
void EnsureGuiApplication()
{
    // These are static because QGuiApplication keeps referring to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "app_bench";
    static char* argv[] = {name, nullptr};
    // Whichever benchmark runs first creates the application. The platform must be set before
    // construction, and offscreen needs no display.
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication application(argc, argv);
    }
}

// What the rich-text conversion of 200 written pages gives: per page 25
// paragraphs of two lines, Latin and Hangul, some bold, coloured, underlined
// or highlighted, every line ending in a line feed.
std::string ConversionResultRtf()
{
    std::ostringstream out;
    {
        // The inner scope destroys the writer before the stream is read, so anything it writes on
        // destruction is included.
        RtfWriter writer(out);
        writer.SetPageSize(2100, 2970);
        for (int page = 0; page < 200; ++page) {
            if (page > 0) {
                writer.NewPage();
            }
            for (int paragraph = 0; paragraph < 25; ++paragraph) {
                // The differing periods mix the formats: paragraph 0 has them all, paragraph 21 is
                // underlined and coloured but neither bold nor highlighted.
                writer.BeginParagraph(paragraph % 4);
                writer.SetFontSize(50.0 + paragraph % 3 * 10.0);
                writer.SetBold(paragraph % 5 == 0);
                writer.SetUnderline(paragraph % 7 == 0);
                writer.SetTextColor(paragraph % 3 == 0 ? 0xc00000 : 0);
                writer.SetHighlightColor(paragraph % 11 == 0 ? 0xffff00 : 0xffffff);
                writer.WriteText(u"The quick brown fox jumps over the lazy dog \uD55C\uAE00 \uC785\uB825\n");
                // In every fifth paragraph this makes the format change between the two lines.
                writer.SetBold(false);
                writer.WriteText(u"second line of the paragraph, 1234567890\n");
                writer.EndParagraph();
            }
        }
    }
    return out.str();
}

void BM_ReadEditorRtf(benchmark::State& state)
{
    EnsureGuiApplication();
    const std::string rtf = ConversionResultRtf();
    for (auto _ : state) {
        // A fresh document for each pass, so its construction and destruction are timed too.
        QTextDocument document;
        ReadRtfDocument(rtf, document);
        benchmark::DoNotOptimize(document.blockCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(rtf.size()));
}
BENCHMARK(BM_ReadEditorRtf)->Unit(benchmark::kMillisecond);

void BM_WriteEditorRtf(benchmark::State& state)
{
    EnsureGuiApplication();
    QTextDocument document;
    ReadRtfDocument(ConversionResultRtf(), document);
    // Kept outside the loop because the text itself is gone after each iteration; the last size
    // stands for all, as the document does not change.
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string rtf = WriteRtfDocument(document);
        bytes = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteEditorRtf)->Unit(benchmark::kMillisecond);

}  // namespace
