#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <tuple>

#include "exports/ExportFixture.h"
#include "support/LibreOffice.h"
#include "support/OutsideProgram.h"

namespace {

// A two-page note with a table exported for the word processor, as LibreOffice
// reads it.
class RealReaderExports : public ExportTest {
protected:
    std::filesystem::path ExportTwoPages()
    {
        // The table above the text: LibreOffice 7.4 drops a positioned paragraph
        // that a positioned table follows.
        ContentShapeGroup table =
            content_fixtures::GroupWith("table 0.9 3 1000 2000 3000 2 100 600", {{1000, 100}, {3000, 600}});
        Layer().AddShapeGroup(table);
        AddLine(u"first page", 3000);
        doc->OnInsertPage();
        AddLine(u"second page", 300, 1);
        SaveAs("two");
        commands->OnExportWord();
        return OutputFolder() / "two.rtf";
    }
};

// LibreOffice's text export leaves out positioned paragraphs, so the page texts
// are read from its PDF.
TEST_F(RealReaderExports, TwoPagesWithTheirTexts)
{
    const std::filesystem::path rtf = ExportTwoPages();
    ASSERT_NE(ReadBytes(rtf).find("\\trowd"), std::string::npos);
    const std::filesystem::path converted = Root() / "converted";
    std::filesystem::create_directories(converted);
    const Conversion conversion = ConvertWithLibreOffice({rtf}, "pdf", converted);
    ASSERT_TRUE(conversion.ok) << conversion.message;
    const std::filesystem::path pdf = converted / "two.pdf";

    const std::optional<std::filesystem::path> pdfinfo = FindOnPath("pdfinfo");
    const std::optional<std::filesystem::path> pdftotext = FindOnPath("pdftotext");
    ASSERT_TRUE(pdfinfo && pdftotext) << "poppler-utils is missing";
    const ProgramRun info = RunProgram(*pdfinfo, {pdf.string()}, {}, std::chrono::seconds(60));
    std::smatch match;
    ASSERT_TRUE(std::regex_search(info.output, match, std::regex(R"(Pages:\s+(\d+))"))) << Describe("pdfinfo", info);
    EXPECT_EQ(std::stoi(match[1]), 2);

    for (const auto& [page, text, other] : {std::tuple{"1", "first page", "second page"},
                                            std::tuple{"2", "second page", "first page"}}) {
        const ProgramRun run =
            RunProgram(*pdftotext, {"-f", page, "-l", page, pdf.string(), "-"}, {}, std::chrono::seconds(60));
        ASSERT_EQ(run.exitCode, 0) << Describe("pdftotext", run);
        EXPECT_NE(run.output.find(text), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(other), std::string::npos) << run.output;
    }
}

} // namespace
