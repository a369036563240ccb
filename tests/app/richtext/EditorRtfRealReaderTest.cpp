/*
 * Judges WriteRtfDocument by what an outside reader makes of its output. SetUp writes one small
 * formatted document to a scratch folder, and each test has LibreOffice convert it: to plain text
 * to compare the paragraphs, or to PDF to count the pages with pdfinfo. A failed conversion ends
 * the test at once, since there would be no result to read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QTextCursor>
#include <QTextDocument>

#include "app/richtext/RtfDocumentWriter.h"
#include "support/LibreOffice.h"
#include "support/OutsideProgram.h"

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// LibreOffice as a word processor reading the editor's RTF: Korean, an astral
// character, bold, a colour and a centred paragraph.
class RealReaderEditorRtf : public testing::Test {
protected:
    void SetUp() override
    {
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
        QTextCursor cursor(&document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QString::fromUtf16(u"\uD55C\uAE00 "), bold);
        QTextCharFormat coloured;
        coloured.setForeground(QColor(200, 0, 0));
        cursor.insertText(QString::fromUtf16(u"\U0001F600 colour"), coloured);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        // The empty character format keeps the red of the previous run out of the new paragraph.
        cursor.insertBlock(centred, QTextCharFormat());
        // Braces and backslash are RTF syntax, so they only survive if the writer escapes them.
        cursor.insertText(QStringLiteral("centred {x} \\ end"));
        // The temporary stream closes at the end of this statement, so the file is complete before
        // LibreOffice opens it.
        std::ofstream(input, std::ios::binary) << WriteRtfDocument(document);
    }

    ScratchFolder folder;
    // Built from folder, which must stay declared above it because members are initialised in
    // declaration order.
    const std::filesystem::path input = folder.Path() / "editor.rtf";
};

TEST_F(RealReaderEditorRtf, TextAndParagraphs)
{
    const Conversion conversion = ConvertWithLibreOffice({input}, "txt", folder.Path());
    ASSERT_TRUE(conversion.ok) << conversion.message;
    std::string text = ReadAll(folder.Path() / "editor.txt");
    // A UTF-8 byte order mark would otherwise count as part of the first line.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline splits at the line feed only, so CR LF endings leave a carriage return behind.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    const std::vector<std::string> expected = {"\xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x98\x80 colour",
                                               "centred {x} \\ end"};
    EXPECT_EQ(lines, expected) << text;
}

TEST_F(RealReaderEditorRtf, RendersOnOnePage)
{
    const Conversion conversion = ConvertWithLibreOffice({input}, "pdf", folder.Path());
    ASSERT_TRUE(conversion.ok) << conversion.message;
    const auto pdfinfo = FindOnPath("pdfinfo");
    ASSERT_TRUE(pdfinfo.has_value());
    const ProgramRun info =
        RunProgram(*pdfinfo, {(folder.Path() / "editor.pdf").string()}, {}, std::chrono::seconds(60));
    // The match holds iterators into info.output, so that string has to stay alive until the page
    // count is read.
    std::smatch match;
    ASSERT_TRUE(std::regex_search(info.output, match, std::regex(R"(Pages:\s+(\d+))"))) << info.output;
    EXPECT_EQ(std::stoi(match[1]), 1);
}

}  // namespace
