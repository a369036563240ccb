/*
 * Builds small SVG and IRX documents as strings, loads each into a PageCollection and checks the
 * page size, pens, points and page split that come out. The helpers nest: StrokePath output goes
 * into Svg and IrxPage output into Irx, so a test spells out just the part it varies. SVG lengths
 * are multiplied by 3 on loading, while IRX lengths are multiplied by 254 and divided by the
 * document's dpi. The PathData test skips the file layer and calls ParseSvgPathData directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ink/formats/DeviceFiles.h"
#include "ink/PageCollection.h"
#include "ink/formats/SvgInkReader.h"

namespace {

using device_files::Load;

std::string Svg(const std::string& body, const std::string& size = "width=\"700\" height=\"990\"")
{
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + ">\n" + body + "</svg>\n";
}

// The id and the style have to stand before d, because the reader acts on attributes in document
// order: with the id after d the path gives no stroke, and a style after d misses its own path.
std::string StrokePath(const std::string& d, const std::string& style = "stroke:#FF0000;stroke-width:2")
{
    return "<path id=\"stroke7\" style=\"" + style + "\" d=\"" + d + "\"/>\n";
}

TEST(SvgInkReader, SizePenAndPoints)
{
    PageCollection loaded;
    // The nested svg element has a size of its own, 5 by 5, which must not replace the outer 700
    // by 990.
    ASSERT_TRUE(Load(loaded, Svg(StrokePath("M 10 20 L 30 40 l 1 1") + "<svg width=\"5\" height=\"5\"/>"), "svg"));
    EXPECT_EQ(loaded.Width(), 2100);
    EXPECT_EQ(loaded.Height(), 2970);
    EXPECT_EQ(loaded.PaperStyle(), 0);
    ASSERT_EQ(loaded.Page(0)->strokes.Count(), 1u);
    const InkStroke& stroke = loaded.Page(0)->strokes.strokes[0];
    EXPECT_EQ(stroke.pen, PenStyle(0xffff0000u, 6.0f, 6.0f, 0));
    EXPECT_EQ(stroke.Points(), (std::vector<Point>{{30, 60}, {90, 120}, {93, 123}}));

    PageCollection sized;
    // The unit is not converted: 210mm gives 210 * 3 = 630.
    ASSERT_TRUE(Load(sized, Svg("", "width=\"210mm\" height=\"0\""), "svg"));
    EXPECT_EQ(sized.Width(), 630);
    EXPECT_EQ(sized.Height(), 2970);  // a height of 0 keeps the one before
}

TEST(SvgInkReader, PathData)
{
    // Scaling comes before the fraction is cut off, and relative steps add up unscaled. With
    // factor 3, "1.5 2.9" becomes 4.5 8.7 and is stored as 4 8; "l 0.5 0.5" then leads to 2.0 3.4
    // and so to 6 10, where adding 1.5 to the stored 4 would give 5. An incomplete pair is dropped
    // without failing the parse, but a C command fails it.
    const struct {
        const char* d;
        bool parses;
        std::vector<Point> points;
    } cases[] = {
        {"M 10 20 C 1 2 3 4", false, {}},
        {"M 10 20 L 30", true, {{30, 60}}},
        {"M 10,20", true, {}},
        {"M 1.5 2.9 l 0.5 0.5 L 4 4", true, {{4, 8}, {6, 10}, {12, 12}}},
        {"", true, {}},
    };
    for (const auto& c : cases) {
        InkStroke stroke;
        EXPECT_EQ(ParseSvgPathData(stroke, c.d, 3.0), c.parses) << c.d;
        EXPECT_EQ(stroke.Points(), c.points) << c.d;
    }
}

TEST(SvgInkReader, StylesIdsAndGroups)
{
    const struct {
        const char* name;
        std::string body;
        // The length of this list is also the expected page count. Three filled groups give three
        // pages, while an empty first group leaves its page to the next one.
        std::vector<std::size_t> strokesPerPage;
    } cases[] = {
        {"an id not beginning with stroke", "<path id=\"line1\" d=\"M 1 1 L 2 2\"/>", {0}},
        {"id after d", "<path d=\"M 1 1 L 2 2\" id=\"stroke1\"/>", {0}},
        {"a C segment drops the path", StrokePath("M 1 1 C 2 2 3 3 4 4"), {0}},
        {"three groups", "<g>" + StrokePath("M 1 1") + "</g><g>" + StrokePath("M 2 2") + "</g><g>" +
                             StrokePath("M 3 3") + "</g>",
         {1, 1, 1}},
        {"an empty group shares the page", "<g></g><g>" + StrokePath("M 1 1") + StrokePath("M 2 2") + "</g>", {2}},
    };
    for (const auto& c : cases) {
        PageCollection loaded;
        ASSERT_TRUE(Load(loaded, Svg(c.body), "svg")) << c.name;
        ASSERT_EQ(loaded.PageCount(), c.strokesPerPage.size()) << c.name;
        for (std::size_t page = 0; page < c.strokesPerPage.size(); ++page) {
            EXPECT_EQ(loaded.Page(page)->strokes.Count(), c.strokesPerPage[page]) << c.name;
        }
    }

    // Colour and width persist; #RGB reads as 0xff000RGB; a style after d is for later paths.
    PageCollection styles;
    ASSERT_TRUE(Load(styles,
                     Svg("<path id=\"stroke1\" d=\"M 1 1\" style=\"stroke:#abc;stroke-width:0.5\"/>" +
                         StrokePath("M 2 2", "fill:none") + StrokePath("M 3 3", "stroke:#123456789;stroke-width:-1")),
                     "svg"));
    const auto& strokes = styles.Page(0)->strokes.strokes;
    ASSERT_EQ(strokes.size(), 3u);
    // This path meets d before its style, so it still gets the starting pen, 3 wide.
    EXPECT_EQ(strokes[0].pen, PenStyle(0xff0000b0u, 3.0f, 3.0f, 0));
    EXPECT_EQ(strokes[1].pen, PenStyle(0xff000abcu, 1.0f, 1.0f, 0));
    // Of the nine digits in #123456789 the last six count, giving 456789 under an opaque alpha.
    EXPECT_EQ(strokes[2].pen, PenStyle(0xff456789u, 1.0f, 1.0f, 0));
}

std::string Irx(const std::string& pages, const std::string& dpi = "160")
{
    return "<?xml version=\"1.0\"?>\n<notes><screen><dpi>" + dpi + "</dpi></screen>\n<pages>" + pages +
           "</pages></notes>\n";
}

std::string IrxPage(const std::string& strokes, const std::string& size = "<width>1000</width>")
{
    return "<page>" + size + "<strokes>" + strokes + "</strokes></page>\n";
}

TEST(IrxReader, ScalingPensAndPages)
{
    PageCollection loaded;
    ASSERT_TRUE(Load(loaded, Irx(IrxPage("<stroke>160 320 0.5</stroke>")), "irx"));
    // 1000 * 254 / 160 is 1587.5, cut to 1587. The page states no height, which leaves 10.
    EXPECT_EQ(loaded.Width(), 1587);
    EXPECT_EQ(loaded.Height(), 10);
    EXPECT_EQ(loaded.PaperStyle(), 0);
    ASSERT_EQ(loaded.Page(0)->strokes.Count(), 1u);
    const InkStroke& stroke = loaded.Page(0)->strokes.strokes[0];
    // 3.175 is 2 * 254 / 160, so the default pen scales with the dpi as the points do.
    EXPECT_EQ(stroke.pen, PenStyle(0xff0000a0u, 3.175f, 3.175f, 0));
    // Stroke numbers come in threes, and the third one does not show up in the points.
    EXPECT_EQ(stroke.Points(), (std::vector<Point>{{254, 508}}));

    // A pensize of 200 halves pen and points alike, whereas zoom changes the pen and leaves the
    // points where they are.
    const struct {
        const char* name;
        std::string stroke;
        float penWidth;
        std::vector<Point> points;
        std::uint32_t colour;
    } cases[] = {
        {"pensize 200 halves", "<stroke pensize=\"200\">160 320 0</stroke>", 1.5875f, {{127, 254}}, 0xff0000a0u},
        {"zoom 4 doubles the pen", "<stroke zoom=\"4\">160 320 0</stroke>", 6.35f, {{254, 508}}, 0xff0000a0u},
        {"zoom 0 keeps the pen", "<stroke zoom=\"0\">160 320 0</stroke>", 3.175f, {{254, 508}}, 0xff0000a0u},
        {"a colour", "<stroke color=\"#00ff00\">160 320 0 320 640 1</stroke>", 3.175f, {{254, 508}, {508, 1016}},
         0xff00ff00u},
        {"a short colour is ignored", "<stroke color=\"#0f0\">160 320 0</stroke>", 3.175f, {{254, 508}}, 0xff0000a0u},
    };
    for (const auto& c : cases) {
        PageCollection one;
        ASSERT_TRUE(Load(one, Irx(IrxPage(c.stroke)), "irx")) << c.name;
        ASSERT_EQ(one.Page(0)->strokes.Count(), 1u) << c.name;
        EXPECT_EQ(one.Page(0)->strokes.strokes[0].pen, PenStyle(c.colour, c.penWidth, c.penWidth, 0)) << c.name;
        EXPECT_EQ(one.Page(0)->strokes.strokes[0].Points(), c.points) << c.name;
    }

    PageCollection pages;
    ASSERT_TRUE(Load(pages,
                     Irx(IrxPage("<stroke>1 1 1</stroke>") + IrxPage("") + IrxPage("<stroke>2 2 2</stroke><stroke> "
                                                                                   "</stroke><stroke>1 2</stroke>",
                                                                                   "<height>320</height>")),
                     "irx"));
    ASSERT_EQ(pages.PageCount(), 2u);  // the empty page is shared
    // Of the last page's three strokes, the blank one and the one with two numbers, short of a
    // full triple, are dropped.
    EXPECT_EQ(pages.Page(1)->strokes.Count(), 1u);
    EXPECT_EQ(pages.Height(), 508);
}

TEST(IrxReader, AMismatchedEndTagDoesNotCutThePath)
{
    PageCollection loaded;
    ASSERT_TRUE(Load(loaded, Irx(IrxPage("</notes></x><stroke>160 320 0</stroke>")), "irx"));
    EXPECT_EQ(loaded.Page(0)->strokes.Count(), 1u);
    PageCollection deep;
    ASSERT_TRUE(Load(deep, "<notes>" + std::string(200, '<') + "</a></b></notes></notes></notes>", "irx"));
}

}  // namespace
