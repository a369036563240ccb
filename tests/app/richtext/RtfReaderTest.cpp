/*
 * Feeds RTF strings to ReadRtfDocument and compares the document it builds, either as the
 * bracketed description from ReadAndDescribe or as raw text, where U+2029 ends a paragraph and
 * U+2028 breaks a line. The parameterised tables cover the export writer's form, older forms with
 * code pages and special destinations, and damaged or extreme input. A new case is a new row; its
 * name becomes part of the test name, so it must be unique in its table and made of letters,
 * digits or underscores.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "export/RtfWriter.h"
#include "richtext/RichTextDescription.h"

namespace {

// The head and trailer the export writer puts around its body.
std::string ExportForm(const std::string& body)
{
    // The colour table makes \cf1 red and \highlight2 cyan. The trailer's \par ends whatever
    // paragraph is open and leaves an empty one after it, so expected texts end in one "l:" line
    // when the body leaves its paragraph open, and in two when the body closed it with its own
    // \par.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\viewkind1\\uc1\\lang1024\n{\\fonttbl{\\f0\\fswiss Arial;}}\n"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue255;}\n" +
           body + "\\pard\\par}\n";
}

struct ReaderCase {
    const char* name;
    std::string body;
    std::string expected;
};

class ExportDialect : public testing::TestWithParam<ReaderCase> {};

TEST_P(ExportDialect, ReadsTextAndFormats)
{
    EXPECT_EQ(ReadAndDescribe(ExportForm(GetParam().body)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportDialect,
    testing::Values(
        ReaderCase{"Hangul", "\\pard\\ql{\\f0\\fs24 \\u44032?}", "l:[12pt]\xEA\xB0\x80\nl:\n"},
        ReaderCase{"UnsignedSurrogatePair", "\\pard{\\f0\\fs24 \\u55357?\\u56832?}",
                   "l:[12pt]\xF0\x9F\x98\x80\nl:\n"},
        ReaderCase{"Escapes", "\\pard{\\f0\\fs24 a\\\\b\\{c\\}}", "l:[12pt]a\\b{c}\nl:\n"},
        ReaderCase{"ColourRun", "\\pard{\\f0\\fs24 a}{\\f0\\fs24\\cf1 b}", "l:[12pt]a[12pt#ff0000]b\nl:\n"},
        ReaderCase{"HighlightRun", "\\pard{\\f0\\fs24\\highlight2 h}", "l:[12ptbg#00ffff]h\nl:\n"},
        ReaderCase{"AutomaticColour", "\\pard{\\f0\\fs24\\cf0 a}", "l:[12pt]a\nl:\n"},
        ReaderCase{"BoldClosedByGroupEnd", "\\pard\\qc{\\f0\\fs24\\b bold}{\\f0\\fs24  plain\\par\n}",
                   "c:[b12pt]bold[12pt] plain\nl:\nl:\n"},
        ReaderCase{"UnderlineOnAndOff", "\\pard{\\f0\\fs24\\ul under\\ul0 }{\\f0\\fs24 x\\ul y\\ulnone z}",
                   "l:[u12pt]under[12pt]x[u12pt]y[12pt]z\nl:\n"},
        ReaderCase{"HalfPointSize", "\\pard{\\f0\\fs39 s}", "l:[19.5pt]s\nl:\n"},
        ReaderCase{"ParagraphMarkThenLineFeed", "\\pard{\\f0\\fs24 x\\par\ny}", "l:[12pt]x\nl:[12pt]y\nl:\n"},
        ReaderCase{"RawTabKeptRawLineEndsIgnored", "\\pard\\qr{\\f0\\fs24 a\tb\r\nc\\par\n}",
                   "r:[12pt]a>bc\nl:\nl:\n"},
        ReaderCase{"Alignments", "\\pard\\qj{\\f0\\fs24 j\\par\n}\\pard\\qr{\\f0\\fs24 r\\par\n}",
                   "j:[12pt]j\nr:[12pt]r\nl:\nl:\n"},
        ReaderCase{"TrailerAfterTheLastLine", "\\pard\\qc{\\f0\\fs24 last\\par\n}", "c:[12pt]last\nl:\nl:\n"}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// Shares its suite name with the fixture class above. This works because the parameterised tests
// are registered as Cases/ExportDialect, while googletest rejects one suite with two fixture
// classes.
TEST(ExportDialect, ReadsTheExportWritersOwnOutput)
{
    std::ostringstream rtf;
    {
        // The inner scope destroys the writer before rtf.str() is read, so output from its
        // destructor would be included.
        RtfWriter writer(rtf);
        writer.SetFontSize(70.0);
        writer.BeginParagraph(0);
        writer.SetBold(true);
        writer.SetTextColor(0xff0000);
        writer.WriteText(u"\uD55C\uAE00\n\U0001F600");
        writer.SetBold(false);
        writer.SetTextColor(0);
        writer.WriteText(u"\tend");
        writer.EndParagraph();
    }
    QTextDocument document;
    ReadRtfDocument(rtf.str(), document);
    // The line feed inside WriteText comes back as a paragraph break, and the final U+2029 stands
    // before the empty paragraph that ends the document.
    EXPECT_EQ(document.toRawText().toStdU16String(), u"\uD55C\uAE00\u2029\U0001F600\tend\u2029");
    const QTextBlock first = document.begin();
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat format = first.begin().fragment().charFormat();
    EXPECT_GE(format.fontWeight(), QFont::Bold);
    // 0xff0000 comes back as pure red, so the writer takes its colour with red in the high byte.
    EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
}

struct LegacyCase {
    const char* name;
    std::string rtf;
    std::u16string text;
};

// Compares raw text only. The bytes of \' escapes are decoded by the charset of the current font,
// two bytes to a character where the code page needs it: under charset 128, \'83\'41 is one
// katakana, although 0x41 alone would be "A". Rows without \f before the bytes rely on font 0
// being current.
class OlderRichEditForm : public testing::TestWithParam<LegacyCase> {};

TEST_P(OlderRichEditForm, DecodesTheText)
{
    EXPECT_EQ(DocumentText(GetParam().rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OlderRichEditForm,
    testing::Values(
        LegacyCase{"HangulCodePage",
                   "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset129 Gulim;}}"
                   "\\pard\\f1\\'c7\\'d1\\'b1\\'db\\par}",
                   u"\uD55C\uAE00\u2029"},
        LegacyCase{"ShiftJisLeadAndAsciiTrail",
                   "{\\rtf1{\\fonttbl{\\f2\\fcharset128 MS Mincho;}}\\f2\\'82\\'a0\\'83\\'41}", u"\u3042\u30A2"},
        LegacyCase{"Gb2312", "{\\rtf1{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\'d6\\'d0}", u"\u4E2D"},
        LegacyCase{"Big5", "{\\rtf1{\\fonttbl{\\f0\\fcharset136 MingLiU;}}\\'a4\\'a4}", u"\u4E2D"},
        LegacyCase{"Windows1252", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}caf\\'e9 \\'80}",
                   u"caf\u00E9 \u20AC"},
        LegacyCase{"NegativeSurrogates", "{\\rtf1\\uc1\\u-10179?\\u-8704?}", u"\U0001F600"},
        LegacyCase{"LongerFallbackSkipped", "{\\rtf1\\uc2\\u44032\\'b0\\'a1 x}", u"\uAC00 x"},
        LegacyCase{"FallbackEndsWithItsGroup", "{\\rtf1{\\uc3\\u44032?}b}", u"\uAC00b"},
        LegacyCase{"SkippedDestinations",
                   "{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}{\\*\\generator G;}"
                   "{\\*\\unknownthing U}{\\pict\\wmetafile8 0a0b}a}",
                   u"a"},
        LegacyCase{"FieldByItsResult",
                   "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}} after}", u"link after"},
        LegacyCase{"ObjectByItsResult",
                   "{\\rtf1{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}{\\result shown}}}",
                   u"shown"},
        LegacyCase{"BinaryDataSkipped", "{\\rtf1 a{\\*\\bin3 }}}b}", u"ab"},
        LegacyCase{"SymbolsAndSpecialWords", "{\\rtf1 a\\~b\\emdash c\\line d\\tab e}", u"a\u00A0b\u2014c\u2028d\te"}),
    [](const testing::TestParamInfo<LegacyCase>& info) { return std::string(info.param.name); });

TEST(OlderRichEditForm, PlainResetsTheCharacterFormat)
{
    // \plain has to remove the properties themselves: the second run shows empty brackets, with no
    // size at all, where \fs40 had given 20pt.
    EXPECT_EQ(ReadAndDescribe("{\\rtf1\\b\\i\\ul\\fs40 one\\plain two}"), "l:[biu20pt]one[]two\n");
}

TEST(OlderRichEditForm, BulletParagraphsFormOneList)
{
    // \pntext holds a ready-made bullet for readers that do not know \pn, so its text must be
    // dropped. The second paragraph has no \pn of its own and stays in the list because only \pard
    // ends it.
    const std::string rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200 one\\par"
        "{\\pntext\\f1\\'B7\\tab}two\\par\\pard three}";
    QTextDocument document;
    ReadRtfDocument(rtf, document);
    EXPECT_EQ(DescribeDocument(document), "l*:[]one\nl*:[]two\nl:[]three\n");
    // The description shows just a star per paragraph, so two separate lists would look the same
    // there; comparing the list objects tells them apart.
    EXPECT_EQ(document.begin().textList(), document.begin().next().textList());
    EXPECT_EQ(document.begin().textList()->format().style(), QTextListFormat::ListDisc);
}

TEST(OlderRichEditForm, FontNamesComeFromTheTable)
{
    QTextDocument document;
    // The first run has no \f, so \deff1 chooses its font. That font's name is itself written as
    // \' bytes and has to be decoded with charset 129.
    ReadRtfDocument("{\\rtf1\\deff1{\\fonttbl{\\f0 Times;}{\\f1\\fcharset129 \\'b1\\'bc\\'b8\\'b2;}}a\\f0 b}", document);
    const QTextBlock block = document.begin();
    auto fragment = block.begin();
    EXPECT_EQ(fragment.fragment().charFormat().fontFamilies().toStringList(), QStringList{QString::fromUtf16(u"\uAD74\uB9BC")});
    ++fragment;
    EXPECT_EQ(fragment.fragment().charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Times")});
}

std::string Repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

struct HostileCase {
    const char* name;
    std::string rtf;
    std::u16string keptPrefix;
};

// Only the start of the text is compared, so a row leaves open what the reader makes of the input
// after the fault. Reading must still come to an end and return.
class HostileRtf : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileRtf, KeepsTheTextReadBeforeTheFault)
{
    // substr from 0 accepts a text shorter than the prefix, which then fails the comparison
    // without throwing.
    const std::u16string text = DocumentText(GetParam().rtf);
    EXPECT_EQ(text.substr(0, GetParam().keptPrefix.size()), GetParam().keptPrefix);
}

// The deep rows would exhaust the stack of a reader that recursed without limit for each brace.
// \bin999999999 claims far more data than is left, while \bin-5 skips nothing. \'zz is no hex
// pair, so "zz" stays as text. An unknown word hides its group only after \*, which is why
// "visible" is kept and "q" is not. -2147483649 lies one below the 32-bit range.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileRtf,
    testing::Values(HostileCase{"DeepGroups", "{\\rtf1 kept" + std::string(100000, '{') + "deep", u"keptdeep"},
                    HostileCase{"DeepGroupsClosed",
                                "{\\rtf1 a" + std::string(5000, '{') + "b" + std::string(5000, '}') + "c}", u"abc"},
                    HostileCase{"TruncatedMidGroup", "{\\rtf1 first\\par{\\b second", u"first\u2029second"},
                    HostileCase{"TruncatedMidWord", "{\\rtf1 text\\ansicp", u"text"},
                    HostileCase{"TruncatedAfterBackslash", "{\\rtf1 text\\", u"text"},
                    HostileCase{"HugeBinary", "{\\rtf1 before\\bin999999999 after}", u"before"},
                    HostileCase{"NegativeBinary", "{\\rtf1 a\\bin-5 b}", u"ab"},
                    HostileCase{"BadHexEscape", "{\\rtf1 a\\'zzb}", u"azzb"},
                    HostileCase{"HugeParameters",
                                "{\\rtf1 a\\fs99999999999999999\\cf-99999999999999\\uc99999999999 b"
                                "\\u99999999999999 c\\f-2147483649 d}",
                                u"a"},
                    HostileCase{"UnbalancedClose", "{\\rtf1 a}}}} b", u"a"},
                    HostileCase{"UnknownDestinations", "{\\rtf1 x{\\*\\zz{\\yy q}}{\\zz2 visible}y}", u"xvisibley"},
                    HostileCase{"NotRtf", "plain words", u"plain words"},
                    HostileCase{"ManyBulletParagraphs", "{\\rtf1{\\*\\pn\\pnlvlblt}" + Repeated("x\\par ", 3000), u"x\u2029x"},
                    HostileCase{"ManyGroupsAndWords", Repeated("{\\b\\i\\fs30\\cf5 y}", 2000), u"y"},
                    HostileCase{"BadCodePage", "{\\rtf1\\ansicpg77777{\\fonttbl{\\f0\\fcharset255 X;}}\\'41}", u"A"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}  // namespace
