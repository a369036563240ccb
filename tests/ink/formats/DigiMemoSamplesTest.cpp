/*
 * Loads real .DHW files from the samples folder and holds them against SVG drawings of the same
 * pages. ReadReference takes the view box and the polylines out of the SVG by plain text search;
 * the first test then scales them to the units of the loaded note and compares stroke by stroke.
 * The second test cuts the same .DHW files short and checks that an open note still saves to the
 * same bytes.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/ink/formats/DocumentFiles.h"
#include "ink/PageCollection.h"
#include "ink/formats/DhwReader.h"
#include "testing/ink/UnipenSamples.h"

namespace {

using DigiMemoSamples = DocumentFiles;

// An independent converter's render: its polylines are the device points with
// y flipped within the view box.
struct ReferenceRender {
    // Width and height stay 0 when the SVG has no view box.
    int width = 0;
    int height = 0;
    std::vector<std::vector<std::pair<int, int>>> polylines;
};

ReferenceRender ReadReference(const std::filesystem::path& svg)
{
    std::ifstream in(svg, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    ReferenceRender render;
    const std::size_t box = text.find("viewBox=\"");
    if (box != std::string::npos) {
        // The four view box numbers are read in turn and the first two are overwritten, which
        // leaves the third in width and the fourth in height.
        std::istringstream(text.substr(box + 9)) >> render.width >> render.width >> render.width >> render.height;
    }
    for (std::size_t at = text.find("points=\""); at != std::string::npos; at = text.find("points=\"", at + 1)) {
        const std::size_t start = at + 8;
        std::string list = text.substr(start, text.find('"', start) - start);
        for (char& ch : list) {
            // Commas become blanks so that >> can read x and y in turn; the loop below ends at the
            // first pair it cannot read.
            ch = ch == ',' ? ' ' : ch;
        }
        std::istringstream numbers(list);
        std::vector<std::pair<int, int>> points;
        for (int x = 0, y = 0; numbers >> x >> y;) {
            points.emplace_back(x, y);
        }
        render.polylines.push_back(std::move(points));
    }
    return render;
}

const std::filesystem::path kFolder = unipen::SamplesDir() / "devices" / "dhw";

TEST_F(DigiMemoSamples, RealFilesMatchTheReferenceRenders)
{
    const struct {
        const char* name;
        std::size_t strokes;
        std::size_t points;
        std::int32_t width;
        std::int32_t height;
        Point first;
    } cases[] = {
        {"PAGE_001", 104, 2966, 1499, 2109, {144, 263}},
        {"PGLT_162", 2, 105 + 127, 2159, 2794, {871, 1142}},
    };
    for (const auto& c : cases) {
        const ReferenceRender reference = ReadReference(kFolder / (std::string(c.name) + ".svg"));
        PageCollection loaded;
        ASSERT_TRUE(loaded.LoadInkFile(kFolder / (std::string(c.name) + ".DHW"), false, nullptr, AllImportable()))
            << c.name;
        EXPECT_EQ(loaded.Width(), c.width) << c.name;
        EXPECT_EQ(loaded.Height(), c.height) << c.name;
        EXPECT_EQ(loaded.PaperStyle(), 3) << c.name;
        ASSERT_EQ(loaded.PageCount(), 1u) << c.name;
        const auto& strokes = loaded.Page(0)->strokes.strokes;
        ASSERT_EQ(strokes.size(), c.strokes) << c.name;
        ASSERT_EQ(reference.polylines.size(), c.strokes) << c.name;
        EXPECT_EQ(strokes[0].Points()[0], c.first) << c.name;
        // A factor of 0.254 in whole numbers: a box height of 11000 would give 2794, the height
        // expected of PGLT_162.
        const int height = reference.height * 127 / 500;
        std::size_t points = 0;
        for (std::size_t index = 0; index < strokes.size(); ++index) {
            std::vector<Point> expected;
            // The flip is undone before scaling, since the division cuts off the fraction. With a
            // box height of 11000, y = 1 is device y 10999, which scales to 2793 and gives 2794 -
            // 2793 = 1; scaling y directly would give 0.
            for (const auto& [x, y] : reference.polylines[index]) {
                expected.push_back(Point{x * 127 / 500, height - (reference.height - y) * 127 / 500});
            }
            EXPECT_EQ(strokes[index].Points(), expected) << c.name << " stroke " << index;
            points += strokes[index].Points().size();
        }
        EXPECT_EQ(points, c.points) << c.name;
    }
}

TEST_F(DigiMemoSamples, AFileCutInsideAPointFailsAndLeavesTheDocument)
{
    for (const char* name : {"PAGE_001.DHW", "PGLT_162.DHW"}) {
        // The samples themselves are only read; the shortened copy goes to the temporary folder
        // under the same name.
        const std::string bytes = ReadBytes(kFolder / name);
        // Header (40), pen down (1), nine points (36), then 2 bytes of the tenth.
        WriteFile(name, bytes.substr(0, 40 + 1 + 36 + 2));
        // Nine whole points come before the cut, so the failure strikes inside an open stroke, and
        // none of those points may reach this note.
        PageCollection open;
        FillTwoPageNote(open);
        const std::string before = Saved(open, "before.tavlo");
        EXPECT_FALSE(open.LoadInkFile(File(name), false, nullptr, AllImportable())) << name;
        EXPECT_EQ(Saved(open, "after.tavlo"), before) << name;
    }
}

}  // namespace
