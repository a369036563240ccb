/*
 * Checks what content layers and whole page collections send to a writer and what plain text they
 * give. RecordingWriter keeps each call as a string, so the tests compare the calls and their
 * order instead of finished RTF. The pages come from a collection made with
 * ContentLayer::Factory(), which is what lets LayerOf cast their content to ContentLayer and fill
 * it. The last test goes through a real file to check the bytes on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "export/ContentLayerExport.h"
#include "export/PageCollectionExport.h"
#include "ink/PageCollection.h"
#include "ink/text/WideFileStreams.h"
#include "recognition/ContentFixtures.h"
#include "recognition/content/ContentLayer.h"
#include "testing/ink/RecordingWriter.h"

namespace {

using Calls = std::vector<std::string>;
using content_fixtures::GroupWith;
using content_fixtures::StrokeOf;

ContentTextLine LineOf(double base, std::u16string text)
{
    ContentTextLine line;
    // The cast drops any fraction of the base, and list initialisation would reject a double where
    // an int is wanted.
    line.strokes.strokes.push_back(StrokeOf({{100, static_cast<int>(base - 15)}, {400, static_cast<int>(base - 15)}}));
    line.text = std::move(text);
    line.leftX = 100.0;
    line.rightX = 400.0;
    line.base = base;
    line.mean = base - 30.0;
    line.ascender = base - 60.0;
    line.descender = base + 15.0;
    return line;
}

// The cast is to a reference, so a page whose content is no ContentLayer throws std::bad_cast and
// fails the test.
ContentLayer& LayerOf(PageCollection& pages, std::size_t index)
{
    return dynamic_cast<ContentLayer&>(pages.Page(index)->Content());
}

void AddLine(ContentLayer& layer, double base, std::u16string text)
{
    ContentTextLine line = LineOf(base, std::move(text));
    layer.AddTextLine(line);
}

void AddCircle(ContentLayer& layer)
{
    ContentShapeGroup circle = GroupWith("circle 0.9 1000 1000 100", {{900, 1000}, {1100, 1000}});
    layer.AddShapeGroup(circle);
}

std::u16string TextOf(const ContentLayer& layer)
{
    std::basic_ostringstream<char16_t> out;
    WriteContentLayerText(layer, out);
    return out.str();
}

TEST(ContentLayerExport, TheFontSizeComesFirstAndShapesAloneHaveNoText)
{
    ContentLayer layer;
    layer.SetFontSize(55.0);
    AddCircle(layer);
    RecordingWriter writer;
    ExportContentLayer(layer, writer, true);
    ASSERT_FALSE(writer.calls.empty());
    EXPECT_EQ(writer.calls.front(), "SetFontSize(55)");
    EXPECT_EQ(writer.calls.back(), "WriteCircle(1000, 1000, 100)");
    // A page of shapes only writes no text, not even the shape's empty text.
    EXPECT_EQ(TextOf(layer), u"");
    AddLine(layer, 300, u"note");
    // The circle now counts in the text. A page with only a line ends in two line feeds, as the
    // all-pages test below shows, while here four follow the word.
    EXPECT_EQ(TextOf(layer), u"note\n\n\n\n");
}

TEST(PageCollectionExport, EveryPageButTheLastEndsWithABreak)
{
    PageCollection pages(ContentLayer::Factory());
    // A new collection already holds page 0, so two insertions make three pages. Page 1 stays
    // empty and must still end with a break.
    pages.InsertPage(1);
    pages.InsertPage(2);
    AddLine(LayerOf(pages, 0), 300, u"one");
    AddLine(LayerOf(pages, 2), 300, u"three");
    for (std::size_t index = 0; index < 3; ++index) {
        RecordingWriter writer;
        ExportPage(pages, writer, index, true);
        EXPECT_EQ(std::count(writer.calls.begin(), writer.calls.end(), "NewPage()"), index < 2 ? 1 : 0) << index;
        EXPECT_EQ(writer.calls.back() == "NewPage()", index < 2) << index;
    }
    RecordingWriter outside;
    // Index 3 is one past the last page: the export writes nothing at all, not even a break.
    ExportPage(pages, outside, 3, true);
    EXPECT_TRUE(outside.calls.empty());
}

TEST(PageCollectionExport, TheTextOfAllPagesInOrder)
{
    PageCollection pages(ContentLayer::Factory());
    pages.InsertPage(1);
    AddLine(LayerOf(pages, 0), 300, u"first");
    AddLine(LayerOf(pages, 1), 300, u"second");
    EXPECT_EQ(GetAllText(pages), u"first\n\nsecond\n\n");
    std::basic_ostringstream<char16_t> out;
    WriteUnicodeText(pages, out);
    // The byte order mark stands once, before the first page, and belongs to WriteUnicodeText;
    // GetAllText returns the text without it.
    EXPECT_EQ(out.str(), u"\uFEFFfirst\n\nsecond\n\n");

    // A collection made without the program's factory holds no converted text.
    const PageCollection plain;
    EXPECT_EQ(GetAllText(plain), u"");
    RecordingWriter writer;
    ExportPage(plain, writer, 0, true);
    EXPECT_TRUE(writer.calls.empty());
}

TEST(PageCollectionExport, ANoteWithoutTextWritesOnlyTheByteOrderMark)
{
    PageCollection pages(ContentLayer::Factory());
    AddCircle(LayerOf(pages, 0));
    // The process id in the name keeps test processes running at the same time from sharing one
    // file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quillora-unicode-text-" + std::to_string(::getpid()) + ".txt");
    {
        // The file closes at the end of this block, so buffered output is on disk before it is
        // read back.
        WideOutputFile file;
        OpenWideOutputFile(file, path);
        ASSERT_TRUE(file);
        WriteUnicodeText(pages, file);
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // These three bytes are U+FEFF in UTF-8, so this also fixes the encoding of the file.
    EXPECT_EQ(bytes, "\xEF\xBB\xBF");
}

}  // namespace
