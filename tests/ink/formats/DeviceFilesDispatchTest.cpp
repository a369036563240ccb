/*
 * Runs one table of small device and document files through LoadInkFile in two ways. Samples gives
 * for each extension a file that has to load and several that have to be refused. The first test
 * loads the good file, saves it in the native format, loads that again and compares the two; the
 * second tries the bad files on a filled note, replacing and appending, and compares the note's
 * saved bytes before and after. A format added to the table is covered by both tests without
 * further code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ink/formats/DeviceFiles.h"
#include "tests/ink/formats/DocumentFiles.h"
#include "ink/PageCollection.h"

namespace {

using namespace device_files;
using DeviceFilesDispatch = DocumentFiles;

// The good file has to give at least one stroke on its first page. A hostile entry pairs a case
// name for the messages with bytes that must be refused under the same extension.
struct DeviceSample {
    const char* extension;
    std::string good;
    std::vector<std::pair<const char*, std::string>> hostile;  // besides an empty file
};

// Where a format has a signature, its huge version keeps it right, so that the reader gets past it
// and meets the false counts or extreme values behind it.
std::vector<DeviceSample> Samples()
{
    auto pnt = PntHeader(1);
    PntPage(pnt, 4000, 4000, 2);
    PntStroke(pnt, 8, 0x00102030, {{40, 40}, {80, 120}});
    PntStroke(pnt, 2, 0x00000000, {{400, 40}});
    // Claims 65535 pages and 4294967295 strokes but holds one stroke, then a second stroke header
    // that claims 4294967295 points and has none. A reader that reserved memory by these counts
    // would ask for far too much.
    auto pntHuge = PntHeader(0xffff);
    PntPage(pntHuge, 4000, 4000, 0xffffffffu);
    PntStroke(pntHuge, 8, 0, {{1, 1}}).Zeros(2).U16LE(8).U32LE(0).U32LE(0xffffffffu);

    auto dhw = DhwHeader(8500, 11000);
    DhwStroke(dhw, 2, {{100, 100}, {200, 300}, {300, 300}});
    DhwStroke(dhw, 1, {{1000, 1000}});
    // The pen goes down and never up, so the input ends inside a stroke of 200 equal points at the
    // largest value a point can hold.
    auto dhwHuge = DhwHeader(0xffff, 0xffff);
    dhwHuge.U8(0x81);
    for (int point = 0; point < 200; ++point) {
        DhwPoint(dhwHuge, 0x3fff, 0x3fff);
    }

    auto dnd = DndHeader(1);
    DndPage(dnd, 1, 0, 1);
    DndStroke(dnd, 1, 2, 3, 2, 0, {{1000, 1000}, {2000, 3000}});
    // Claims 65535 pages, the first with 65535 records, while the bytes end after two records, the
    // first of them closing with a 32-bit value of 0xffffffff.
    auto dndHuge = DndHeader(0xffff);
    DndPage(dndHuge, 1, 0, 0xffff);
    dndHuge.U8(16).Zeros(16).U32LE(0xffffffffu);
    DndStroke(dndHuge, 1, 2, 3, 2, 0, {});

    auto dnt = DntHeader(300, 2550, 3300, 0);
    DntPoint(dnt, 0xA1, 300, 300);
    DntPoint(dnt, 0xA1, 600, 900);
    DntPenUp(dnt);
    // The last 0xA1 starts an eight-byte point that ends after this one byte.
    auto dntHuge = DntHeader(1, 0xffffffffu, 0xffffffffu, 3);
    DntPoint(dntHuge, 0xA5, 0xffff, 0xffff);
    DntPenUp(dntHuge);
    dntHuge.U8(0xA1);

    auto top = TopHeader(11000, 8500);
    TopRecord(top, 0x04, 1000, 1000);
    TopRecord(top, 0x04, 2000, 1500);
    // One whole record with the largest coordinates, then only two bytes of a six-byte one.
    auto topHuge = TopHeader(0xffff, 0xffff);
    TopRecord(topHuge, 0x7c, 0xffff, 0xffff).U8({0x7c, 0xff});

    DeviceFileBytes eli;
    // Six positions from (10, 0) to (510, 1250), enough for the smoothed curve, which starts at
    // four. The + 10 keeps the first from being (0, 0), which the reader ignores.
    for (int k = 0; k < 6; ++k) {
        EliPosition(eli, 100 * k + 10, 50 * k * k);
    }
    EliPenUp(eli);
    const std::string pen =
        "<Doc version=\"1.0\"><Page><Area name=\"drawing\"><X>1 2 3</X><Y>4 5 6</Y></Area></Page></Doc>";
    const std::string svg = "<svg width=\"700\" height=\"990\"><g><path id=\"stroke1\" d=\"M 1 2 L 3 4\"/></g>"
                            "<g><path id=\"stroke2\" d=\"M 5 6\"/></g></svg>";
    const std::string irx = "<notes><pages><page><width>300</width><strokes><stroke>1 2 3 4 5 6</stroke></strokes>"
                            "</page></pages></notes>";
    DeviceFileBytes eliHuge;
    eliHuge.U8({0x41, 0xff}).Zeros(50);

    // The first byte changed: the signature no longer matches.
    const auto wrong = [](std::string bytes) {
        // Flips one bit, which turns the P of PCNT into p; bytes is a copy, so the good sample
        // stays whole.
        bytes[0] = static_cast<char>(bytes[0] ^ 0x20);
        return bytes;
    };
    // The binary junk cases are good files of another format under the wrong extension, so the
    // reader has to refuse them by their content. The truncated svg stops inside the height
    // attribute, the truncated irx inside its first tag name.
    return {
        {"pnt", pnt, {{"huge counts", pntHuge}, {"wrong magic", wrong(pnt)}}},
        {"dhw", dhw, {{"huge counts", dhwHuge}, {"wrong magic", wrong(dhw)}}},
        {"dnd", dnd, {{"huge counts", dndHuge}, {"wrong magic", wrong(dnd)}}},
        {"dnt", dnt, {{"huge counts", dntHuge}, {"wrong magic", wrong(dnt)}}},
        {"top", top, {{"huge counts", topHuge}, {"wrong magic", wrong(top)}}},
        {"ps",
         "100 200 moveto\n110 210 lineto\nstroke\n50 60 NP\n9 9\n",
         {{"PostScript without ink", "%!PS-Adobe-3.0\n/Times-Roman findfont 12 scalefont setfont\n(Hello) show\nshowpage\n"},
          {"binary junk", pnt}}},
        {"eli", eli, {{"huge counts", eliHuge}, {"binary junk", dhw}}},
        {"pen", pen,
         {{"plain text", "Dear reader,\r\nthis is no ink.\r\n"},
          {"truncated XML", "<?xml version=\"1.0\"?><Doc versi"},
          {"a bad Base64 layer", "<Doc version=\"2\"><Page><Layers length=\"9\">AB\r\nCD</Layers></Page></Doc>"},
          {"an inflate failure", "<Doc version=\"2\"><Page><Layers length=\"9\">QUJDRA==</Layers></Page></Doc>"}}},
        {"svg", svg, {{"plain text", "Dear reader,\nthis is no ink.\n"}, {"truncated XML", svg.substr(0, 20)}}},
        {"irx", irx, {{"plain text", "Dear reader,\nthis is no ink.\n"}, {"truncated XML", irx.substr(0, 5)}}},
    };
}

TEST_F(DeviceFilesDispatch, EachFormatSurvivesANativeSave)
{
    for (const DeviceSample& sample : Samples()) {
        const std::string name = std::string("note.") + sample.extension;
        PageCollection loaded;
        ASSERT_TRUE(loaded.LoadInkFile(WriteFile(name, sample.good), false, nullptr, AllImportable())) << name;
        // Without this check a load that gave an empty page would pass the comparisons below, as
        // both sides would be empty.
        ASSERT_FALSE(loaded.Page(0)->strokes.IsEmpty()) << name;
        const std::string native = Saved(loaded, "again.tavlo");
        PageCollection again;
        ASSERT_TRUE(again.LoadInkFile(File("again.tavlo"), false, nullptr, AllImportable())) << name;
        ASSERT_EQ(again.PageCount(), loaded.PageCount()) << name;
        for (std::size_t page = 0; page < loaded.PageCount(); ++page) {
            EXPECT_EQ(again.Page(page)->strokes, loaded.Page(page)->strokes) << name;
        }
        EXPECT_EQ(again.Width(), loaded.Width()) << name;
        EXPECT_EQ(again.Height(), loaded.Height()) << name;
        EXPECT_EQ(again.PaperStyle(), loaded.PaperStyle()) << name;
    }
}

TEST_F(DeviceFilesDispatch, HostileFilesLeaveTheOpenDocumentUntouched)
{
    for (const DeviceSample& sample : Samples()) {
        std::vector<std::pair<const char*, std::string>> cases = sample.hostile;
        cases.emplace_back("empty", "");
        for (const auto& [caseName, bytes] : cases) {
            const std::string name = std::string("hostile.") + sample.extension;
            // A new note for each case, so that damage done by one file cannot show up in the
            // next.
            PageCollection open;
            FillTwoPageNote(open);
            open.SetLanguageIndex(3);
            const std::string before = Saved(open, "before.tavlo");
            // Both modes run on the same note, and the one comparison after the loop covers them
            // together.
            for (const bool append : {false, true}) {
                EXPECT_FALSE(open.LoadInkFile(WriteFile(name, bytes), append, nullptr, AllImportable()))
                    << name << ": " << caseName;
            }
            EXPECT_EQ(Saved(open, "after.tavlo"), before) << name << ": " << caseName;
            EXPECT_EQ(open.LanguageIndex(), 3);
        }
    }
}

}  // namespace
