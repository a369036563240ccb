/*
 * Checks the RTF text a document writer produces, by sending it operations through a lambda and
 * comparing the output exactly. Document gives the whole output, so its tests fix the order of the
 * parts: head, page size, font table, colour table, body, end. Body cuts that down to what the
 * operations themselves wrote, for the tables of run and paragraph cases. Setters leave state
 * behind that later WriteText calls pick up, so the order of calls within a lambda matters. The
 * last test turns to a stream that refuses its bytes.
 */
#include <gtest/gtest.h>

#include <ios>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>

#include "tests/export/RtfOutput.h"

using namespace rtf_output;

namespace {

TEST(RtfDocument, EmptyWriterWritesTheBareDocument)
{
    EXPECT_EQ(Document([](DocumentWriter&) {}), kHead + kFontTable + kEnd);
}

// Lengths come in tenths of a millimetre and go out in twips, cut off rather than rounded: 2100 *
// 1440 / 254 is 11905.5, written as 11905. A side that comes to Letter's 12240 or 15840 twips is
// left out, independently of the other side.
TEST(RtfDocument, PageSizeWritesOnlyWhatDiffersFromLetter)
{
    struct Case {
        const char* name;
        double width;
        double height;
        std::string expected;
    };
    // The extra 0.01 keeps the Letter sides from landing just below a whole twip in floating
    // point, where cutting off would give 12239 instead of 12240. In the last case a NaN becomes 0
    // and a value too large for an int stops at its maximum.
    const Case cases[] = {
        {"A4", 2100, 2970, "\\paperw11905\\paperh16837"},
        {"Letter width, A4 height", 2159.01, 2970, "\\paperh16837"},
        {"A4 width, Letter height", 2100, 2794.01, "\\paperw11905"},
        {"Letter", 2159.01, 2794.01, ""},
        {"not finite", std::numeric_limits<double>::quiet_NaN(), 1e300, "\\paperw0\\paperh2147483647"},
    };
    for (const Case& c : cases) {
        const std::string document = Document([&](DocumentWriter& w) { w.SetPageSize(c.width, c.height); });
        EXPECT_EQ(document, kHead + c.expected + kFontTable + kEnd) << c.name;
    }
}

TEST(RtfDocument, LastPageSizeWins)
{
    const std::string document = Document([](DocumentWriter& w) {
        // This first size leaves no trace in the output, so a size cannot be written at the moment
        // it is set.
        w.SetPageSize(1000, 1000);
        w.SetPageSize(2100, 2970);
    });
    EXPECT_EQ(document, kHead + "\\paperw11905\\paperh16837" + kFontTable + kEnd);
}

// Text and highlight share one table. Red gets entry 1 from the first run, and the highlight of
// the second run reuses it. Text colour 0 writes no \cf at all and takes no entry.
TEST(RtfDocument, RedRunEntersTheColourTableOnce)
{
    const std::string document = Document([](DocumentWriter& w) {
        w.SetTextColor(0xff0000);
        w.WriteText(u"abc");
        w.SetHighlightColor(0xff0000);
        w.SetTextColor(0);
        w.WriteText(u"d");
    });
    EXPECT_EQ(document, kHead + kFontTable + "{\\colortbl;\\red255\\green0\\blue0;}\n" +
                            "{\\f0\\fs24\\cf1 abc}{\\f0\\fs24\\highlight1 d}" + kEnd);
}

// Blue takes entry 1 and green entry 2 with the first run. The second run changes only the text
// colour, finds green already there and writes 2 for both.
TEST(RtfDocument, ColoursKeepTheirOrderOfFirstUse)
{
    const std::string document = Document([](DocumentWriter& w) {
        w.SetTextColor(0x0000ff);
        w.SetHighlightColor(0x00ff00);
        w.WriteText(u"a");
        w.SetTextColor(0x00ff00);
        w.WriteText(u"b");
    });
    EXPECT_EQ(ColourTable(document), "{\\colortbl;\\red0\\green0\\blue255;\\red0\\green255\\blue0;}");
    EXPECT_EQ(Body(document), "{\\f0\\fs24\\cf1\\highlight2 a}{\\f0\\fs24\\cf2\\highlight2 b}");
}

TEST(RtfText, RunsAreEscapedAndFormatted)
{
    struct Case {
        const char* name;
        Operations send;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", [](DocumentWriter& w) { w.WriteText(u"abc"); }, "{\\f0\\fs24 abc}"},
        {"braces and backslash", [](DocumentWriter& w) { w.WriteText(u"{a}\\"); }, "{\\f0\\fs24 \\{a\\}\\\\}"},
        {"line feed ends the paragraph", [](DocumentWriter& w) { w.WriteText(u"x\ny"); },
         "{\\f0\\fs24 x\\par\ny}"},
        {"e acute", [](DocumentWriter& w) { w.WriteText(u"\u00e9"); }, "{\\f0\\fs24 \\u233?}"},
        {"Hangul syllable, unsigned", [](DocumentWriter& w) { w.WriteText(u"\uac00"); }, "{\\f0\\fs24 \\u44032?}"},
        {"surrogate pair, two escapes", [](DocumentWriter& w) { w.WriteText(u"\U0001F600"); },
         "{\\f0\\fs24 \\u55357?\\u56832?}"},
        {"controls dropped but tab and CR",
         [](DocumentWriter& w) { w.WriteText(std::u16string(u"a\0b\x01\x1f\x7f\tc\r", 9)); },
         "{\\f0\\fs24 ab\tc\r}"},
        {"only dropped units still make a run", [](DocumentWriter& w) { w.WriteText(std::u16string(1, u'\0')); },
         "{\\f0\\fs24 }"},
        {"font size 70 is 39 half-points", [](DocumentWriter& w) {
             // Font sizes are tenths of a millimetre too: 70 * 144 / 254 is 39.7 half-points, cut
             // off to 39.
             w.SetFontSize(70.0);
             w.WriteText(u"a");
         },
         "{\\f0\\fs39 a}"},
        {"underline closes, bold does not", [](DocumentWriter& w) {
             w.SetUnderline(true);
             w.WriteText(u"u");
             w.SetBold(true);
             w.WriteText(u"v");
             w.SetUnderline(false);
             w.WriteText(u"w");
         },
         "{\\f0\\fs24\\ul u\\ul0}{\\f0\\fs24\\ul\\b v\\ul0}{\\f0\\fs24\\b w}"},
        {"white highlight is none", [](DocumentWriter& w) {
             w.SetHighlightColor(0xffffff);
             w.WriteText(u"a");
         },
         "{\\f0\\fs24 a}"},
        {"empty text writes nothing, not even its format", [](DocumentWriter& w) {
             w.SetTextColor(0x123456);
             w.SetUnderline(true);
             w.WriteText(u"");
         },
         ""},
        {"style lasts over a page break", [](DocumentWriter& w) {
             // The break's \pard resets paragraph properties only. Bold comes back because the
             // writer keeps it as state and repeats it in the next run's group.
             w.SetBold(true);
             w.WriteText(u"a");
             w.NewPage();
             w.WriteText(u"b");
         },
         "{\\f0\\fs24\\b a}\\pard\\par\\page\\pard\\par{\\f0\\fs24\\b b}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Body(c.send), c.expected) << c.name;
    }
}

// A colour enters the table when a run is written with it, not when it is set, so an empty text
// must leave no \colortbl behind.
TEST(RtfText, EmptyRunLeavesTheColourTableOut)
{
    const std::string document = Document([](DocumentWriter& w) {
        w.SetTextColor(0xff0000);
        w.WriteText(u"");
    });
    EXPECT_EQ(document, kHead + kFontTable + kEnd);
}

TEST(RtfParagraph, ParagraphsSetTheirProperties)
{
    struct Case {
        const char* name;
        Operations send;
        std::string expected;
    };
    const Case cases[] = {
        {"centred", [](DocumentWriter& w) { w.BeginParagraph(0); }, "\\pard\\qc"},
        {"left", [](DocumentWriter& w) { w.BeginParagraph(1); }, "\\pard\\ql"},
        {"right", [](DocumentWriter& w) { w.BeginParagraph(2); }, "\\pard\\qr"},
        {"justified", [](DocumentWriter& w) { w.BeginParagraph(3); }, "\\pard\\qj"},
        {"unknown code keeps the default", [](DocumentWriter& w) { w.BeginParagraph(7); }, "\\pard"},
        {"in a table cell", [](DocumentWriter& w) {
             // \intbl marks the paragraph inside the cell; the one begun after EndTableCell has
             // lost it again. The cell edge of 100 comes out as 566 twips.
             w.AddTableCell(0, 100);
             w.BeginParagraph(3);
             w.EndParagraph();
             w.EndTableCell();
             w.BeginParagraph(3);
         },
         "\\clvertalc\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx566"
         "\\pard\\intbl\\qj\\cell\\pard\\qj"},
        {"positioned", [](DocumentWriter& w) {
             w.BeginPositionedParagraph(100, 200);
             w.WriteText(u"p");
             w.EndPositionedParagraph();
         },
         "\\pard\\phpg\\posx566\\pvpg\\posy1133{\\f0\\fs24 p}"},
        {"positioned ignores table mode", [](DocumentWriter& w) {
             // The open cell would give an ordinary paragraph \intbl, but a positioned one goes
             // without. -10 is -56.7 twips and is written as -56, so cutting off goes towards
             // zero.
             w.AddTableCell(0, 0);
             w.BeginPositionedParagraph(-10, 0);
         },
         "\\clvertalc\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx0"
         "\\pard\\phpg\\posx-56\\pvpg\\posy0"},
        {"shape text no shape took is never written", [](DocumentWriter& w) {
             // Shape text is kept apart from the body until a shape uses it. None follows here, so
             // the letter does not appear.
             w.BeginShapeText(0);
             w.WriteText(u"A");
             w.EndShapeText();
         },
         ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Body(c.send), c.expected) << c.name;
    }
}

// A buffer that refuses every byte.
class RefusingBuffer : public std::streambuf {
protected:
    // With no put area set, bytes arrive through overflow or xsputn, so both have to report
    // failure.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(RtfDocument, FailedWriteShowsInTheDestinationAndNeverThrows)
{
    // The second round arms the stream's own exceptions, so a failed write throws inside the
    // writer, which has to hold the exception back.
    for (const bool throwing : {false, true}) {
        RefusingBuffer buffer;
        std::ostream out(&buffer);
        if (throwing) {
            out.exceptions(std::ios::badbit | std::ios::failbit);
        }
        {
            // The inner scope destroys the writer before out is checked, so output that waits
            // until destruction counts as well.
            RtfWriter writer(out);
            writer.WriteText(u"lost");
        }
        EXPECT_TRUE(out.bad()) << throwing;
    }
}

}  // namespace
