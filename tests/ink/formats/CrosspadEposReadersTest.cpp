/*
 * Feeds hand-made ps and eli input to the ink readers and compares the resulting pages, strokes,
 * points and pens with values worked out by hand or by EliCurveBuilder. One test goes through
 * LoadInkFile with real files in the fixture's temporary folder; the others build bytes in memory
 * and pass them to Load, which needs no disk. The eli bytes are records appended to one
 * DeviceFileBytes, and their order matters, as a pen up closes the stroke gathered so far. For
 * both formats a test checks that input giving no stroke is refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/ink/formats/DeviceFiles.h"
#include "tests/ink/formats/DocumentFiles.h"
#include "ink/PageCollection.h"
#include "ink/formats/EliCurveBuilder.h"

namespace {

using namespace device_files;
using CrosspadFiles = DocumentFiles;

// Two tests share this page and both expect its three points in one stroke, so a change here has
// to be made in their expectations too.
const std::string kCrosspadPage = "100 200 moveto\n110 210 lineto\n120 215 lineto\nstroke\nshowpage\n";

TEST(PsInkReader, StrokesPagesAndDeltas)
{
    // After NP a number n moves by n - 5, for x and y in turn: from 100 200 the pair 7 5 gives 102
    // 200, and 3 9 then gives 100 204. In the int range case 2147483647 - 5 is added to an x
    // already at the maximum, which has to stay there instead of wrapping. The empty inner list
    // stands for the page between two showpage lines in a row.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::vector<std::vector<Point>>> pages;  // per page, per stroke
    } cases[] = {
        {"one page; the trailing showpage adds none", kCrosspadPage, {{{{100, 200}, {110, 210}, {120, 215}}}}},
        {"deltas biased by 5", "100 200 NP\n7 5 3 9\n", {{{{100, 200}, {102, 200}, {100, 204}}}}},
        {"points run across line ends, any word serves",
         "%!PS\n1 2 moveto 9 9 lineto\n3 4 x 5\n6 y\nfoo\n", {{{{1, 2}, {3, 4}, {5, 6}}}}},
        {"two pages and junk lines",
         "junk\n1 1 moveto\nstroke\nshowpage\n2 2 NP\n5 5\nshowpage\nshowpage\n3 3 moveto\n",
         {{{{1, 1}}}, {{{2, 2}, {2, 2}}}, {}, {{{3, 3}}}}},
        {"deltas saturate at the int range", "2147483647 1 NP\n2147483647 5\n",
         {{{{2147483647, 1}, {2147483647, 1}}}}},
    };
    for (const auto& c : cases) {
        for (const bool crlf : {false, true}) {
            std::string text = c.text;
            if (crlf) {
                // The inserted CR pushes the LF to at + 1, so the search resumes at at + 2; from
                // at + 1 it would find the same LF forever.
                for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
                    text.insert(at, "\r");
                }
            }
            PageCollection loaded;
            ASSERT_TRUE(Load(loaded, text, "ps")) << c.name << crlf;
            // A fatal check, as the loop below indexes both page lists by the same number.
            ASSERT_EQ(loaded.PageCount(), c.pages.size()) << c.name << crlf;
            EXPECT_EQ(loaded.Width(), 2160);
            EXPECT_EQ(loaded.Height(), 2790);
            EXPECT_EQ(loaded.PaperStyle(), 1);
            for (std::size_t page = 0; page < c.pages.size(); ++page) {
                const auto& strokes = loaded.Page(page)->strokes.strokes;
                ASSERT_EQ(strokes.size(), c.pages[page].size()) << c.name << crlf << page;
                for (std::size_t stroke = 0; stroke < strokes.size(); ++stroke) {
                    EXPECT_EQ(strokes[stroke].Points(), c.pages[page][stroke]) << c.name << crlf;
                    EXPECT_EQ(strokes[stroke].pen, PenStyle(0xff0000b0u, 3.0f, 3.0f, 0));
                }
            }
        }
    }
}

// Here the bytes go through real files and LoadInkFile, and the upper case PS shows that the
// extension is matched without regard to case.
TEST_F(CrosspadFiles, ACrLfFileLoadsLikeTheLfOne)
{
    std::string crlf = kCrosspadPage;
    for (std::size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) {
        crlf.insert(at, "\r");
    }
    PageCollection lf;
    PageCollection dos;
    ASSERT_TRUE(lf.LoadInkFile(WriteFile("lf.ps", kCrosspadPage), false, nullptr, AllImportable()));
    ASSERT_TRUE(dos.LoadInkFile(WriteFile("crlf.PS", crlf), false, nullptr, AllImportable()));
    EXPECT_EQ(dos.PageCount(), 1u);
    EXPECT_EQ(dos.Page(0)->strokes, lf.Page(0)->strokes);
    EXPECT_EQ(dos.Page(0)->strokes.strokes.at(0).Points().size(), 3u);
}

TEST(PsInkReader, AFileWithoutAStrokeFails)
{
    // None of these gives a stroke its first point: lineto alone opens none, and moveto without
    // numbers before it has nowhere to start.
    for (const std::string text : {"", "%!PS-Adobe-3.0\n/Helvetica findfont 12 scalefont setfont\nshowpage\n",
                                   "10 20 lineto\nshowpage\n", "moveto\n"}) {
        PageCollection open;
        EXPECT_FALSE(Load(open, text, "ps")) << text;
    }
}

// Positions whose readings are on the page: r1 = r2 = 3400 gives (1050, 89.77...).
TEST(EliReader, RecordLengthsBilaterationAndPenUps)
{
    // In these records the plain length byte counts the two leading bytes as well: 6 leaves room
    // for two 16-bit values, 7 for one byte more. The records before the first pen up leave just
    // two points, from the first two pairs of readings.
    DeviceFileBytes file;
    EliReadings(file, 3400, 3400);
    file.U8({0x41, 0x41}).U16BE(3400).U16BE(3401);  // length code 0x41 is 6 too
    // Code 0x82 is 72 bytes: its 70 payload bytes hide what looks like a pen up.
    file.U8({0x41, 0x82}).U8({0xF1, 3, 0}).Zeros(67);
    EliReadings(file, 3200, 3200);  // y = -50: off the page
    EliPosition(file, 0, 0);        // ignored
    file.U8({0x61, 7}).U16BE(1).U16BE(1).U8(0);  // another length: skipped
    EliPenUp(file);
    EliPosition(file, 100, 100);
    EliPosition(file, 100, 100);  // repeated: counts once
    EliPenUp(file, 0x80);         // page break after a stroke
    EliPenUp(file, 0x80);         // nothing to close, and the page is empty
    EliPosition(file, -200, 300);
    EliPenUp(file);
    EliPosition(file, 500, 500);  // never closed: dropped
    PageCollection loaded;
    ASSERT_TRUE(Load(loaded, file, "eli"));
    EXPECT_EQ(loaded.Width(), 2100);
    EXPECT_EQ(loaded.Height(), 2970);
    EXPECT_EQ(loaded.PaperStyle(), 3);
    ASSERT_EQ(loaded.PageCount(), 2u);
    // The readings are used less 1600, so 3400 and 3401 become 1800 and 1801. Then d is about
    // -0.56 and root about 825.71, which give 1049.90 and 89.95; the casts cut them to (1049, 89).
    // Equal readings give d = 0 and so x = 1050.
    const double a = 1800.0;
    const double second = 1801.0;
    const double d = (a * a - second * second) / 6400.0;
    const double root = std::sqrt(a * a - (d + 1600.0) * (d + 1600.0));
    const Point secondPoint{static_cast<int>(d * 0.1694915254237288 + 1050.0),
                            static_cast<int>(root * 0.1694915254237288 - 50.0)};
    const auto& first = loaded.Page(0)->strokes.strokes;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Points(), (std::vector<Point>{{1050, 89}, secondPoint}));
    EXPECT_EQ(first[0].pen, PenStyle(0xff0000b0u, 3.0f, 3.0f, 0));
    // 100 x 0.0962... + 1030 and 100 x 0.1924... + 150.
    EXPECT_EQ(first[1].Points(), (std::vector<Point>{{1039, 169}}));
    // -200 x 0.0962... + 1030 is 1010.76 and 300 x 0.1924... + 150 is 207.73, both cut to whole
    // numbers, so the stored value has to be read as signed.
    EXPECT_EQ(PointsOf(loaded, 1, 0), (std::vector<Point>{{1010, 207}}));
}

// The same positions go into the file and into a builder set up here, whose smoothing and
// tolerance have to match those the reader uses or the curves differ. Three positions stay as they
// are, cut to whole numbers, since the curve begins at four.
TEST(EliReader, FourPositionsOrMoreRunThroughTheSmoothedCurve)
{
    const std::vector<std::pair<int, int>> positions = {{10, 10}, {300, 900}, {900, 1200}, {1500, 300}, {2000, 10}};
    for (const std::size_t count : {std::size_t{3}, std::size_t{5}}) {
        DeviceFileBytes file;
        EliCurveBuilder builder;
        builder.SetSmoothing(16.0);
        builder.SetTolerance(1.0);
        for (std::size_t index = 0; index < count; ++index) {
            EliPosition(file, positions[index].first, positions[index].second);
            // The builder gets the scaled values with their fractions; they are cut to int only
            // when the expected points are made.
            builder.AddPoint(positions[index].first * 0.09621212121212121 + 1030.0,
                             positions[index].second * 0.19242424242424241 + 150.0);
        }
        EliPenUp(file);
        InkStroke expected;
        if (count >= 4) {
            ASSERT_TRUE(builder.Flatten(expected));
        } else {
            for (std::size_t index = 0; index < count; ++index) {
                expected.path.points.push_back(Point{static_cast<int>(builder.Xs()[index]),
                                                     static_cast<int>(builder.Ys()[index])});
            }
        }
        PageCollection loaded;
        ASSERT_TRUE(Load(loaded, file, "eli")) << count;
        EXPECT_EQ(PointsOf(loaded, 0, 0), expected.Points()) << count;
        if (count >= 4) {
            EXPECT_GT(expected.Points().size(), count);  // the curve, not the positions
        }
    }
}

// Four inputs end without a stroke: no bytes at all, a position that no pen up follows, a pen up
// after nothing but an off-page point, and a pen up record cut before its third byte.
TEST(EliReader, FilesWithoutAFinishedStrokeFail)
{
    DeviceFileBytes unclosed;
    EliPosition(unclosed, 100, 100);
    DeviceFileBytes offPage;
    EliReadings(offPage, 3200, 3200);
    EliPenUp(offPage);
    for (const std::string& bytes : {std::string(), unclosed.Str(), offPage.Str(), std::string("\xF1\x03", 2)}) {
        PageCollection open;
        EXPECT_FALSE(Load(open, bytes, "eli"));
    }
}

}  // namespace
