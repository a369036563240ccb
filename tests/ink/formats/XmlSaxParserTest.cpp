/*
 * Feeds short inputs to XmlSaxParser and compares the exact sequence of callbacks with an expected
 * list. TraceHandler turns each callback into one line, Trace runs a fresh handler over one
 * string, and ExpectTraces does so for a table of cases. The expected lists pin down where the
 * parser departs from full XML: entities stay undecoded, a tag ends at the first '>' even inside a
 * quoted value, and parsing goes on after an error. The last tests drive the handler directly, to
 * reuse it or to give it a failing stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ink/formats/XmlSaxParser.h"

namespace {

// Logs every callback as one short line, so a parse compares as a list of strings.
class TraceHandler : public XmlSaxParser {
public:
    std::vector<std::string> trace;

protected:
    void OnStartElement(std::string_view name) override { Log("start ", name); }
    void OnAttribute(std::string_view name, std::string_view value) override
    {
        trace.push_back("attr " + std::string(name) + "=" + std::string(value));
    }
    void OnStartTagEnd() override { trace.push_back("tag-end"); }
    void OnEndElement(std::string_view name) override { Log("end ", name); }
    void OnText(std::string_view text) override { Log("text ", text); }
    void OnComment(std::string_view text) override { Log("comment ", text); }
    void OnError(int code) override { trace.push_back("error " + std::to_string(code)); }

private:
    // The brackets make an empty argument visible: "text []" is a call with no characters, not a
    // missing call.
    void Log(const char* what, std::string_view argument) { trace.push_back(what + ("[" + std::string(argument) + "]")); }
};

std::vector<std::string> Trace(const std::string& input)
{
    std::istringstream in(input);
    TraceHandler handler;
    handler.Parse(in);
    // Holds for malformed input too: an error must not stop the parser before it has read the
    // stream to its end.
    EXPECT_TRUE(in.eof()) << input;
    return handler.trace;
}

using Lines = std::vector<std::string>;

struct Case {
    std::string input;
    Lines expected;
};

void ExpectTraces(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        EXPECT_EQ(Trace(c.input), c.expected) << "input: " << c.input;
    }
}

TEST(XmlSaxParser, ReportsStartEndAndSelfClosingTags)
{
    ExpectTraces({
        {"<a/>", {"start [a]", "tag-end", "end [a]"}},
        {"<a />", {"start [a]", "tag-end", "end [a]"}},
        {"<a>", {"start [a]", "tag-end"}},
        {"</a>", {"end [a]"}},
        {"</>", {"end []"}},
        {"<a:b-c.d_1>", {"start [a:b-c.d_1]", "tag-end"}},
    });
}

TEST(XmlSaxParser, SplitsAttributes)
{
    // A single blank on either side of '=' is accepted; two blanks are an error, as the next test
    // shows. In the last case the quotes are skipped, junk is taken as a name, and the quote
    // following it instead of '=' raises error 1.
    ExpectTraces({
        {"<a b = 'x' c=\"y\"/>", {"start [a]", "attr b=x", "attr c=y", "tag-end", "end [a]"}},
        {"<a b=\"\">", {"start [a]", "attr b=", "tag-end"}},
        {"<a b=\"it's\" c='say \"hi\"'>", {"start [a]", "attr b=it's", "attr c=say \"hi\"", "tag-end"}},
        {"<a\tb='1'\nc='2'>", {"start [a]", "attr b=1", "attr c=2", "tag-end"}},
        // Anything that is not a name character is skipped before an attribute name.
        {"<a / b='1' ?>", {"start [a]", "attr b=1", "tag-end"}},
        {"<a \"junk\" b='1'>", {"start [a]", "error 1"}},
    });
}

TEST(XmlSaxParser, AttributeErrorsEndTheTag)
{
    ExpectTraces({
        {"<a b  =\"x\">", {"start [a]", "error 1"}},
        {"<a b=  \"x\">", {"start [a]", "error 1"}},
        {"<a b=x>", {"start [a]", "error 1"}},
        {"<a b >", {"start [a]", "error 1"}},
        {"<a b=\">", {"start [a]", "error 1"}},
        {"<a b>", {"start [a]", "error 4"}},
        {"<a b='x\">", {"start [a]", "error 4"}},
        // The calls made before the error stand; the rest of the tag is lost.
        {"<a b='1' c d='2'/>", {"start [a]", "attr b=1", "error 1"}},
    });
}

TEST(XmlSaxParser, GreaterThanInsideValueCutsTheTag)
{
    // The tag is cut to <a b="1 and fails with error 4, as its value has no closing quote. What
    // follows the '>' then arrives as text, up to the next '<'.
    ExpectTraces({
        {"<a b=\"1 > 2\"><c/>", {"start [a]", "error 4", "text [ 2\">]", "start [c]", "tag-end", "end [c]"}},
    });
}

TEST(XmlSaxParser, EndTagWithNonNameCharacterIsAnError)
{
    ExpectTraces({
        {"</a >", {"error 2"}},
        {"</a\xc3\xa9>", {"error 2"}},
    });
}

TEST(XmlSaxParser, DeliversTextOnlyInsideTheDocument)
{
    // Text is handed over when the next '<' arrives, even if it is empty, but not before the first
    // start tag. So "before" is dropped for coming too early, and "after" because no '<' follows
    // it.
    ExpectTraces({
        {"before<r>x</r>after", {"start [r]", "tag-end", "text [x]", "end [r]"}},
        {"<r><s/></r>", {"start [r]", "tag-end", "text []", "start [s]", "tag-end", "end [s]", "text []", "end [r]"}},
        {"<r>a>b</r>", {"start [r]", "tag-end", "text [a>b]", "end [r]"}},
        {"<r>&amp;&#65;<s v='&lt;'/>",
         {"start [r]", "tag-end", "text [&amp;&#65;]", "start [s]", "attr v=&lt;", "tag-end", "end [s]"}},
        {"<r>\xea\xb0\x80 </r>", {"start [r]", "tag-end", "text [\xea\xb0\x80 ]", "end [r]"}},
    });
}

TEST(XmlSaxParser, SkipsCdataSections)
{
    // A skipped section still splits the text around it, hence the separate calls before and
    // after. In the last case a lone "]>" does not close the section; only the full "]]>" does.
    ExpectTraces({
        {"<r>t<![CDATA[a<b]]></r>", {"start [r]", "tag-end", "text [t]", "text []", "end [r]"}},
        {"<r><![CDATA[]]>x</r>", {"start [r]", "tag-end", "text []", "text [x]", "end [r]"}},
        {"<r><![CDATA[a]>b]]]>c</r>", {"start [r]", "tag-end", "text []", "text [c]", "end [r]"}},
    });
}

TEST(XmlSaxParser, ReportsComments)
{
    // The dashes of the opening do not count towards the closing, so <!---> leaves the comment
    // open and the text becomes "->".
    ExpectTraces({
        {"<!-- x -->", {"comment [ x ]"}},
        {"<!--a>b--c-->", {"comment [a>b--c]"}},
        {"<r><!-- x --></r>", {"start [r]", "tag-end", "text []", "comment [ x ]", "text []", "end [r]"}},
        // An empty comment ends at its own closing dashes.
        {"<!----><r/>", {"comment []", "start [r]", "tag-end", "end [r]"}},
        {"<!---->", {"comment []"}},
        {"<!--->-->", {"comment [->]"}},
    });
}

TEST(XmlSaxParser, AcceptsOneXmlDeclaration)
{
    // Error 3 comes once for each declaration after the first, even one with version 1.1. A
    // declaration in single quotes is not counted, so a double-quoted one may follow it.
    ExpectTraces({
        {"<?xml version=\"1.0\"?><r/>", {"start [r]", "tag-end", "end [r]"}},
        {"<?xml version=\"1.0\"?><?xml version=\"1.0\"?>", {"error 3"}},
        {"<?xml version=\"1.0\"?><?xml version=\"1.0\"?><?xml version=\"1.1\"?>", {"error 3", "error 3"}},
        {"<?xml version='1.0'?><?xml version=\"1.0\"?>", {}},
        {"<?xml-stylesheet href='a'?><?pi?>", {}},
    });
}

TEST(XmlSaxParser, SkipsDocumentTypes)
{
    // With an internal subset the '>' of each inner declaration is passed over. The lower-case
    // form ends at its first '>', the one of <x>, which leaves "]>" behind as text.
    ExpectTraces({
        {"<!DOCTYPE r [ <!ENTITY e \"v\"> ]><r>&e;</r>", {"start [r]", "tag-end", "text [&e;]", "end [r]"}},
        {"<!DOCTYPE r [ <!ELEMENT r (#PCDATA)> <!ATTLIST r a CDATA #IMPLIED> ]><r/>",
         {"start [r]", "tag-end", "end [r]"}},
        {"<!DOCTYPE r><r/>", {"start [r]", "tag-end", "end [r]"}},
        // Only the exact upper-case opening with its blank starts an internal subset.
        {"<r/><!doctype r [<x>]></r>", {"start [r]", "tag-end", "end [r]", "text []", "text []>]", "end [r]"}},
    });
}

TEST(XmlSaxParser, BytesFromHex80EndNames)
{
    // After the name "a" the two high bytes are skipped like other characters before an attribute.
    // Inside an attribute name they stand where '=' is due, which is error 1.
    ExpectTraces({
        {"<a\xc3\xa9 b='1'>", {"start [a]", "attr b=1", "tag-end"}},
        {"<a b\xc3\xa9='1'>", {"start [a]", "error 1"}},
        {"<\xc3\xa9>", {"start []", "tag-end"}},
    });
    // Covers the full byte range, since values from 128 up turn negative where char is signed and
    // could slip through a range check.
    for (int byte = 0; byte < 256; ++byte) {
        const bool expected = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                              (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == ':' || byte == '_';
        EXPECT_EQ(IsXmlNameChar(static_cast<char>(byte)), expected) << byte;
    }
}

TEST(XmlSaxParser, DropsWhatIsUnfinishedAtTheEnd)
{
    // A tag is reported once its '>' has been read, so the unfinished <s a='1' leaves no trace.
    // The "text []" before it was already sent on reaching the '<'.
    ExpectTraces({
        {"<>", {}},
        {"<><r/>", {"start [r]", "tag-end", "end [r]"}},
        {"<r>trailing", {"start [r]", "tag-end"}},
        {"<r><s a='1'", {"start [r]", "tag-end", "text []"}},
        {"<r><!-- open", {"start [r]", "tag-end", "text []"}},
        {"<r><![CDATA[open", {"start [r]", "tag-end", "text []"}},
        {"<!DOCTYPE r [ <!ENTITY", {}},
        {"<", {}},
        {"<!-", {}},
        {"<!--", {}},
        {"", {}},
    });
}

TEST(XmlSaxParser, ResetsBetweenParses)
{
    TraceHandler handler;
    // Leaves three kinds of state behind: a declaration seen, an open document and an unfinished
    // comment. If they lasted, the second parse would give error 3, deliver "dropped" as text or
    // swallow its input as comment.
    std::istringstream first("<?xml version=\"1.0\"?><r><!-- open");
    handler.Parse(first);
    std::istringstream second("<?xml version=\"1.0\"?>dropped<s/>");
    handler.trace.clear();
    handler.Parse(second);
    EXPECT_EQ(handler.trace, (Lines{"start [s]", "tag-end", "end [s]"}));
}

TEST(XmlSaxParser, StopsAtAFailedStream)
{
    TraceHandler handler;
    std::istringstream in("<r/>");
    in.setstate(std::ios::badbit);
    handler.Parse(in);
    EXPECT_TRUE(handler.trace.empty());
    EXPECT_FALSE(in.eof());
}

// A stream buffer that fails after its first bytes, as a damaged compressed
// stream does.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string bytes) : bytes_(std::move(bytes)) {}

protected:
    // Serves all bytes at once and throws on the next call. The bytes must not be empty, because
    // front() needs a first one.
    int_type underflow() override
    {
        if (served_) {
            throw std::ios_base::failure("damaged input");
        }
        served_ = true;
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
        return traits_type::to_int_type(bytes_.front());
    }

private:
    std::string bytes_;
    bool served_ = false;
};

TEST(XmlSaxParser, EndsLikeABadStreamWhenTheBufferFails)
{
    FailingBuffer buffer("<r><s/>");
    std::istream in(&buffer);
    TraceHandler handler;
    handler.Parse(in);
    EXPECT_EQ(handler.trace, (Lines{"start [r]", "tag-end", "text []", "start [s]", "tag-end", "end [s]"}));
    // The istream catches the buffer's exception and sets badbit instead, so the parser sees a bad
    // stream and not an end of file.
    EXPECT_TRUE(in.bad());
    EXPECT_FALSE(in.eof());
}

}  // namespace
