/*
 * Tests reading .pen files, an XML format whose strokes come either as plain coordinate lists
 * (version 1.0) or as layers of compressed inner XML in Base64 (version 2.0). The helpers build
 * the second kind from the inside out: kInnerLayer goes through Compressed and EncodeBase64 into
 * LayerFile. The decoding steps are tested alone first and then through LoadInkFile. The last test
 * covers what surrounds the strokes: paper, orientation, language and mail fields.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "tests/ink/formats/DocumentFiles.h"
#include "ink/PageCollection.h"
#include "ink/formats/PenLayerData.h"

namespace {

using PenFiles = DocumentFiles;

// Written apart from the decoder so that both cannot share a mistake.
std::string EncodeBase64(const std::string& bytes)
{
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    std::size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3) {
        // char may be signed. Without the casts a byte of 0x80 or more would turn negative and
        // spoil the bits of its neighbours.
        const unsigned v = (static_cast<unsigned char>(bytes[at]) << 16) |
                           (static_cast<unsigned char>(bytes[at + 1]) << 8) | static_cast<unsigned char>(bytes[at + 2]);
        text += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
    }
    // One byte left over gives two characters and two padding signs; two bytes give three
    // characters and one. Whole groups of three need none: "pen" becomes cGVu.
    if (bytes.size() - at == 1) {
        const unsigned v = static_cast<unsigned char>(bytes[at]) << 16;
        text += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], '=', '='};
    } else if (bytes.size() - at == 2) {
        const unsigned v = (static_cast<unsigned char>(bytes[at]) << 16) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
        text += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
    }
    return text;
}

std::string Compressed(const std::string& bytes)
{
    // compress needs room for the worst case and then stores the real length in size, to which the
    // string is cut below.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             static_cast<uLong>(bytes.size()));
    out.resize(size);
    return out;
}

// Two strokes lie inside the drawing area and one X outside it. The colour is the signed form of
// 0xff000000.
const std::string kInnerLayer =
    "<?xml version=\"1.0\"?><Layer><Area name=\"drawing\"><Stroke width=\"2\" color=\"-16777216\"/>"
    "<X>1 2</X><Y>3 4</Y><X>5</X><Y>6</Y></Area><X>9</X></Layer>";

// A version 2.0 file: one page holding the layer, declared as `length` bytes.
std::string LayerFile(const std::string& base64, std::size_t length, const std::string& pageExtra = "")
{
    // pageExtra stands before Paper, so an orientation passed in is read before the page has its
    // size.
    return "<?xml version=\"1.0\"?>\n<Doc version=\"2.0\">\n<Page>" + pageExtra +
           "<Paper width=\"700\" height=\"990\"/>\n<Layers length=\"" + std::to_string(length) + "\">" + base64 +
           "</Layers>\n</Page>\n</Doc>\n";
}

std::string PlainFile(const std::string& y)
{
    // The origin comes before the area name in AreaInfo, and that order matters. The x list has
    // three numbers, so y decides whether the lists fit.
    return "<?xml version=\"1.0\"?>\n<Doc version=\"1.0\"><Page><AreaInfo left=\"5\" top=\"7\" name=\"drawing\"/>"
           "<Area name=\"drawing\"><X>10 20 30</X><Y>" + y + "</Y></Area></Page></Doc>\n";
}

TEST(PenLayerData, Base64AndInflate)
{
    // Inputs of 3, 4 and 5 bytes cover the three padding forms. The decoder is strict: line
    // breaks, blanks, a length that is no multiple of four, empty text and padding in the middle
    // are refused.
    const struct {
        std::string text;
        bool decodes;
        std::string bytes;
    } cases[] = {
        {EncodeBase64("pen"), true, "pen"},
        {EncodeBase64("pens"), true, "pens"},
        {EncodeBase64("pen!!"), true, "pen!!"},
        {"cGVu\ncGVu", false, ""},  // wrapped
        {"cG Vu", false, ""},
        {"cGV", false, ""},
        {"", false, ""},
        {"c=Vu", false, ""},  // padding only at the end
        {"cGV*", false, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes;
        EXPECT_EQ(DecodeBase64(c.text, bytes), c.decodes) << c.text;
        // The output must also be empty after a refusal, since those cases expect no bytes.
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.text;
    }
    const std::string packed = Compressed(kInnerLayer);
    const std::vector<std::uint8_t> compressed(packed.begin(), packed.end());
    std::vector<std::uint8_t> exact(kInnerLayer.size());
    EXPECT_TRUE(InflateBuffer(compressed, exact));
    EXPECT_EQ(std::string(exact.begin(), exact.end()), kInnerLayer);
    // One byte too few must be reported as a failure, not answered with a shortened result.
    std::vector<std::uint8_t> small(kInnerLayer.size() - 1);
    EXPECT_FALSE(InflateBuffer(compressed, small));
    std::vector<std::uint8_t> cut(kInnerLayer.size());
    // A zlib stream ends with a four-byte check value. Three bytes less leave it incomplete, which
    // must fail even if the data itself came out whole.
    EXPECT_FALSE(InflateBuffer({compressed.begin(), compressed.end() - 3}, cut));
}

TEST_F(PenFiles, PlainCoordinateLists)
{
    PageCollection loaded;
    ASSERT_TRUE(loaded.LoadInkFile(WriteFile("plain.pen", PlainFile("1 2 3")), false, nullptr, AllImportable()));
    ASSERT_EQ(loaded.PageCount(), 1u);
    ASSERT_EQ(loaded.Page(0)->strokes.Count(), 1u);
    // The origin is added first and the sum is multiplied by 3: (10 + 5) * 3 = 45 and (1 + 7) * 3
    // = 24.
    EXPECT_EQ(loaded.Page(0)->strokes.strokes[0].Points(), (std::vector<Point>{{45, 24}, {75, 27}, {105, 30}}));
    EXPECT_EQ(loaded.Page(0)->strokes.strokes[0].pen, PenStyle());
    // Without a Paper element the page is 2160 x 2970, as in the case without paper further down.
    EXPECT_EQ(loaded.Width(), 2160);
    EXPECT_EQ(loaded.Height(), 2970);

    // In the first case the name is met before left and top, so the area still has origin 0 and
    // (10, 1) becomes (30, 3). The second shows that stray markup is passed over and that a blank
    // at the end of an x list does no harm. The third loads as a page without strokes.
    const struct {
        const char* name;
        std::string file;
        std::vector<Point> points;
    } cases[] = {
        {"an area name before left and top keeps the old origin",
         "<Doc version=\"1.0\"><Page><AreaInfo name=\"drawing\" left=\"5\" top=\"7\"/><Area name=\"drawing\">"
         "<X>10 20</X><Y>1 2</Y></Area></Page></Doc>",
         {{30, 3}, {60, 6}}},
        {"a second declaration and a broken tag",
         "<?xml version=\"1.0\"?><Doc version=\"1.0\"><?xml version=\"1.0\"?><Page><Junk a=b><Area "
         "name=\"drawing\"><X>10 20 </X><Y>1 2</Y></Area></Page></Doc>",
         {{30, 3}, {60, 6}}},
        {"outside the drawing area", "<Doc version=\"1.0\"><Page><X>10 20</X></Page></Doc>", {}},
    };
    for (const auto& c : cases) {
        PageCollection plain;
        ASSERT_TRUE(plain.LoadInkFile(WriteFile("case.pen", c.file), false, nullptr, AllImportable())) << c.name;
        if (c.points.empty()) {
            EXPECT_TRUE(plain.Page(0)->strokes.IsEmpty()) << c.name;
        } else {
            ASSERT_EQ(plain.Page(0)->strokes.Count(), 1u) << c.name;
            EXPECT_EQ(plain.Page(0)->strokes.strokes[0].Points(), c.points) << c.name;
        }
    }

    // Fewer y numbers than points are allowed; a blank after the last one used is not.
    PageCollection fewer;
    EXPECT_TRUE(fewer.LoadInkFile(WriteFile("fewer.pen", PlainFile("1 2")), false, nullptr, AllImportable()));
    // A blank after the last y used, a fourth number for three points and a word in place of a
    // number each fail the whole load.
    for (const std::string y : {"1 2 3 ", "1 2 3 4", "1 x"}) {
        PageCollection open;
        FillTwoPageNote(open);
        EXPECT_FALSE(open.LoadInkFile(WriteFile("bad.pen", PlainFile(y)), false, nullptr, AllImportable())) << y;
        // The two pages already open must still be there after the failure.
        EXPECT_EQ(open.PageCount(), 2u) << y;
    }
}

TEST_F(PenFiles, CompressedLayers)
{
    const std::string base64 = EncodeBase64(Compressed(kInnerLayer));
    PageCollection loaded;
    // The declared length is an upper bound: 100 bytes more than the layer really has are
    // accepted.
    ASSERT_TRUE(loaded.LoadInkFile(WriteFile("layer.pen", LayerFile(base64, kInnerLayer.size() + 100)), false,
                                   nullptr, AllImportable()));
    EXPECT_EQ(loaded.Width(), 2100);
    EXPECT_EQ(loaded.Height(), 2970);
    const auto& strokes = loaded.Page(0)->strokes.strokes;
    ASSERT_EQ(strokes.size(), 2u);  // the X outside the drawing area adds none
    // The stroke width is scaled by 3 like the coordinates, 2 * 3 = 6, and applies to both pen
    // widths. Layer points have no origin to add, so (1, 3) becomes (3, 9).
    EXPECT_EQ(strokes[0].pen, PenStyle(0xff000000u, 6.0f, 6.0f, 0));
    EXPECT_EQ(strokes[0].Points(), (std::vector<Point>{{3, 9}, {6, 12}}));
    EXPECT_EQ(strokes[1].Points(), (std::vector<Point>{{15, 18}}));
    EXPECT_EQ(strokes[1].pen, strokes[0].pen);  // the pen stays in force

    // The data inside is sound in the first three cases; the declared length or the wrapping makes
    // them fail. Deflate can expand data by about 1032 to 1 at best, so so short a layer could
    // never reach 2000000000 bytes.
    const struct {
        const char* name;
        std::string file;
    } failures[] = {
        {"a declared length too small", LayerFile(base64, kInnerLayer.size() - 1)},
        {"a length beyond any zlib ratio", LayerFile(base64, 2000000000)},
        {"wrapped Base64", LayerFile(base64.substr(0, 8) + "\n" + base64.substr(8), 5000)},
        {"Base64 of no zlib data", LayerFile(EncodeBase64("not compressed"), 5000)},
        {"an empty layer", LayerFile("", 5000)},
    };
    for (const auto& c : failures) {
        PageCollection open;
        FillTwoPageNote(open);
        EXPECT_FALSE(open.LoadInkFile(WriteFile("bad.pen", c.file), false, nullptr, AllImportable())) << c.name;
        EXPECT_EQ(open.PageCount(), 2u) << c.name;
    }
}

TEST_F(PenFiles, PaperOrientationLanguageAndMail)
{
    const std::string base64 = EncodeBase64(Compressed(kInnerLayer));
    // Treats index 1 as the one installed language, which the cases below tie to the code fr.
    const LanguageInstalledTest onlyFrench = [](int index) { return index == 1; };
    // A turn by 90 swaps the sides and maps (x, y) to (height - 1 - y, x), with the height before
    // the turn: (3, 9) on 2100 x 2970 becomes (2960, 3). An orientation of 45 changes nothing. The
    // code FR is not recognised and leaves the language set by the fr before it. X and Y in
    // version 2.0 outside a layer add no strokes.
    const struct {
        const char* name;
        std::string file;
        std::int32_t width;
        std::int32_t height;
        std::int32_t language;
        Point first;
    } cases[] = {
        {"paper 700 x 990", LayerFile(base64, 4000), 2100, 2970, -1, {3, 9}},
        {"a page turned by 90", LayerFile(base64, 4000, "<Orientation>90</Orientation>"), 2970, 2100, -1,
         {2970 - 1 - 9, 3}},
        {"an unreadable orientation", LayerFile(base64, 4000, "<Orientation>45</Orientation>"), 2100, 2970, -1, {3, 9}},
        {"no paper", "<Doc version=\"2.0\"><Page><Layers length=\"4000\">" + base64 + "</Layers></Page></Doc>", 2160,
         2970, -1, {3, 9}},
        {"a document turned by 90",
         "<Doc version=\"2.0\"><Orientation>90</Orientation><Page><Paper width=\"700\" height=\"990\"/>"
         "<Layers length=\"4000\">" + base64 + "</Layers></Page></Doc>",
         2970, 2100, -1, {2970 - 1 - 9, 3}},
        {"fr installed", "<Doc version=\"2.0\"><IsoLanguage>fr</IsoLanguage></Doc>", 2160, 2970, 1, {}},
        {"de not installed", "<Doc version=\"2.0\"><IsoLanguage>de</IsoLanguage></Doc>", 2160, 2970, -1, {}},
        {"FR is no code", "<Doc version=\"2.0\"><IsoLanguage>fr</IsoLanguage><IsoLanguage>FR</IsoLanguage></Doc>",
         2160, 2970, 1, {}},
        {"X and Y outside version 1.0",
         "<Doc version=\"2.0\"><Page><Area name=\"drawing\"><X>1</X><Y>2</Y></Area></Page></Doc>", 2160, 2970, -1,
         {}},
    };
    for (const auto& c : cases) {
        PageCollection loaded;
        ASSERT_TRUE(loaded.LoadInkFile(WriteFile("note.pen", c.file), false, nullptr, AllImportable(), onlyFrench))
            << c.name;
        EXPECT_EQ(loaded.Width(), c.width) << c.name;
        EXPECT_EQ(loaded.Height(), c.height) << c.name;
        EXPECT_EQ(loaded.LanguageIndex(), c.language) << c.name;
        if (!loaded.Page(0)->strokes.IsEmpty()) {
            EXPECT_EQ(loaded.Page(0)->strokes.strokes[0].Points()[0], c.first) << c.name;
        } else {
            // Cases without strokes leave first at its default. If a case that expects a point
            // loads none, it fails here instead of passing unnoticed.
            EXPECT_EQ(c.first, Point{}) << c.name;
        }
    }

    // The page size carries over swapped until the next Paper: the second page
    // turns within 2970 x 2100 and counts as 2100 x 2970.
    PageCollection swapped;
    ASSERT_TRUE(swapped.LoadInkFile(
        WriteFile("swapped.pen", "<Doc version=\"2.0\"><Page><Paper width=\"700\" height=\"990\"/>"
                                 "<Orientation>90</Orientation></Page><Page><Orientation>90</Orientation>"
                                 "<Layers length=\"4000\">" + base64 + "</Layers></Page></Doc>"),
        false, nullptr, AllImportable()));
    // The pages are 2970 x 2100 and 2100 x 2970, and the document takes the larger value of each
    // side.
    EXPECT_EQ(swapped.Width(), 2970);
    EXPECT_EQ(swapped.Height(), 2970);
    // The second page starts out 2100 high, so x is 2100 - 1 - 9 = 2090.
    EXPECT_EQ(swapped.Page(1)->strokes.strokes.at(0).Points()[0], (Point{2100 - 1 - 9, 3}));

    PageCollection mail;
    // The first Subject stands outside a page and must not reach one. The second page has no
    // Subject, so its empty value shows that the first page's is not carried over.
    ASSERT_TRUE(mail.LoadInkFile(WriteFile("mail.pen", "<Doc version=\"2.0\"><Subject>ignored</Subject><Page>"
                                                       "<Subject>Minutes</Subject><To>ann@example.org</To></Page>"
                                                       "<Page><To>bob</To></Page></Doc>"),
                                 false, nullptr, AllImportable()));
    ASSERT_EQ(mail.PageCount(), 2u);
    EXPECT_EQ(mail.Page(0)->mailSubject, "Minutes");
    EXPECT_EQ(mail.Page(0)->mailRecipient, "ann@example.org");
    EXPECT_EQ(mail.Page(1)->mailSubject, "");
    EXPECT_EQ(mail.Page(1)->mailRecipient, "bob");
    // Without a test no language counts as installed.
    PageCollection untested;
    ASSERT_TRUE(untested.LoadInkFile(WriteFile("fr.pen", "<Doc><IsoLanguage>fr</IsoLanguage></Doc>"), false, nullptr,
                                     AllImportable()));
    // The code fr gave index 1 in the cases above, so the missing test alone accounts for the -1.
    EXPECT_EQ(untested.LanguageIndex(), -1);
}

}  // namespace
