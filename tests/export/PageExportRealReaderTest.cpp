/*
 * Exports a two-page note to RTF, has LibreOffice lay it out as PDF and reads the text back with
 * pdftotext. The pages are built directly from content lines and a table, without recognition.
 * Order in the final text then shows that table cells and pages arrive in sequence and that no
 * extra page appears.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "export/PageCollectionExport.h"
#include "export/RtfWriter.h"
#include "ink/PageCollection.h"
#include "recognition/ContentFixtures.h"
#include "recognition/content/ContentLayer.h"
#include "support/LibreOffice.h"
#include "support/OutsideProgram.h"

// A converted note exported page by page, as LibreOffice reads it.

namespace {

using content_fixtures::GroupWith;
using content_fixtures::StrokeOf;

// The stroke runs level, 15 above the base line, and lies between the mean line at 30 above and
// the base line.
void AddLine(ContentLayer& layer, int left, int right, int base, std::u16string text)
{
    ContentTextLine line;
    line.strokes.strokes.push_back(StrokeOf({{left, base - 15}, {right, base - 15}}));
    line.text = std::move(text);
    line.leftX = left;
    line.rightX = right;
    line.base = base;
    line.mean = base - 30.0;
    line.ascender = base - 60.0;
    line.descender = base + 15.0;
    layer.AddTextLine(line);
}

ContentLayer& LayerOf(PageCollection& pages, std::size_t index)
{
    return dynamic_cast<ContentLayer&>(pages.Page(index)->Content());
}

TEST(RealReaderPageExport, TheTextOfEveryPageAndTableCell)
{
    PageCollection pages(ContentLayer::Factory());
    pages.InsertPage(1);
    ContentLayer& first = LayerOf(pages, 0);
    // Three column lines at 200, 600 and 1000 and two row lines at 1000 and 1200 make two cells
    // side by side. The lines below have base 1120 and spans 300 to 400 and 700 to 800, so one
    // falls into each cell.
    ContentShapeGroup table = GroupWith("table 0.9 3 200 600 1000 2 1000 1200", {{200, 1000}, {1000, 1200}});
    first.AddShapeGroup(table);
    AddLine(first, 300, 400, 1120, u"left");
    AddLine(first, 700, 800, 1120, u"right");
    AddLine(LayerOf(pages, 1), 300, 900, 400, u"second");

    ScratchFolder folder;
    const std::filesystem::path document = folder.Path() / "note.rtf";
    {
        // The stream lives only in this block, so the file is flushed and closed before
        // LibreOffice opens it.
        std::ofstream out(document, std::ios::binary);
        RtfWriter writer(out);
        pages.WritePageSize(writer);
        for (std::size_t index = 0; index < pages.PageCount(); ++index) {
            ExportPage(pages, writer, index, true);
        }
    }
    // Positioned paragraphs are frames, which a text conversion leaves out, so
    // the text is taken from the laid-out pages.
    const Conversion conversion = ConvertWithLibreOffice({document}, "pdf", folder.Path());
    ASSERT_TRUE(conversion.ok) << conversion.message;
    const auto pdftotext = FindOnPath("pdftotext");
    ASSERT_TRUE(pdftotext) << "pdftotext not found on PATH (Debian package poppler-utils)";
    const ProgramRun run =
        RunProgram(*pdftotext, {(folder.Path() / "note.pdf").string(), "-"}, {}, std::chrono::seconds(60));
    ASSERT_TRUE(run.started && run.exitCode == 0) << Describe("pdftotext", run);
    const std::string& read = run.output;
    const std::size_t left = read.find("left");
    const std::size_t right = read.find("right");
    const std::size_t pageBreak = read.find('\f');
    const std::size_t second = read.find("second");
    ASSERT_NE(left, std::string::npos) << read;
    ASSERT_NE(right, std::string::npos) << read;
    ASSERT_NE(second, std::string::npos) << read;
    EXPECT_LT(left, right) << read;
    EXPECT_LT(right, pageBreak) << read;
    // A missing form feed would leave pageBreak at npos, the largest value, and fail here although
    // the check before it passes.
    EXPECT_LT(pageBreak, second) << read;
    // pdftotext ends each page with a form feed, so for two pages the second one is the last
    // character of the output.
    EXPECT_EQ(read.find('\f', pageBreak + 1), read.size() - 1) << "two pages: " << read;
}

}  // namespace
