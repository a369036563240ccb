/*
 * Splits a character stream into markup and character data with a small state machine and hands
 * the pieces to virtual callbacks. Parse feeds single characters to TakeCharacter, where at most
 * one of the tag, comment, CDATA and document type flags is set at a time. Inside a tag,
 * TakeTagCharacter collects text until `>` completes it or a special opening switches to another
 * mode. Completed tags go through ParseTag to the parser for their kind. Tags, comments and CDATA
 * sections share tag_ as their buffer, so it has to be empty when the next one begins.
 */
#include "ink/formats/XmlSaxParser.h"

#include <limits>

namespace {

// The openings are compared before the current character is stored, so the CDATA and comment texts
// lack their last character: `<![CDATA[` is recognised when the second `[` arrives while tag_
// holds `![CDATA`.
constexpr std::string_view kCdataOpening = "![CDATA";
constexpr std::string_view kCommentOpening = "!-";
constexpr std::string_view kDocumentTypeOpening = "!DOCTYPE ";
constexpr std::string_view kXmlDeclarationOpening = "?xml version=\"";

}  // namespace

bool IsXmlNameChar(char byte)
{
    const auto c = static_cast<unsigned char>(byte);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == ':' || c == '_';
}

// A parse that stopped inside a comment or tag leaves its flag and text behind, which would
// swallow the start of the next stream.
void XmlSaxParser::ResetState()
{
    xmlDeclarationSeen_ = false;
    inDocument_ = false;
    inTag_ = false;
    inCdata_ = false;
    inComment_ = false;
    inDocumentType_ = false;
    documentTypeDepth_ = 0;
    tag_.clear();
    text_.clear();
}

void XmlSaxParser::Parse(std::istream& in)
{
    ResetState();
    // One sentry and then the stream buffer directly: the same unformatted
    // single-character reads as istream::get, without a sentry per character.
    const std::istream::sentry sentry(in, true);
    // A stream that has already failed produces no callbacks. The sentry's true argument keeps
    // leading white space from being skipped.
    if (!sentry) {
        return;
    }
    std::streambuf* buffer = in.rdbuf();
    // Callbacks run inside this try too, so an exception thrown by one also ends the parse with
    // badbit set.
    try {
        for (;;) {
            const std::streambuf::int_type next = buffer->sbumpc();
            if (std::streambuf::traits_type::eq_int_type(next, std::streambuf::traits_type::eof())) {
                in.setstate(std::ios::eofbit | std::ios::failbit);
                return;
            }
            TakeCharacter(std::streambuf::traits_type::to_char_type(next));
        }
    } catch (...) {
        // A failing stream buffer (an inflating filter, say) ends the parse like
        // a bad stream; the reader then finds no end-of-file state.
        in.setstate(std::ios::badbit);
    }
}

void XmlSaxParser::TakeCharacter(char c)
{
    if (inTag_) {
        TakeTagCharacter(c);
    } else if (inComment_) {
        // The closing dashes must not be the opening ones: "<!---->" is an empty comment.
        if (c == '>' && tag_.size() >= 2 && tag_.ends_with("--")) {
            inComment_ = false;
            // The view points into tag_, so the clear must come after the callback.
            OnComment(std::string_view(tag_).substr(0, tag_.size() - 2));
            tag_.clear();
        } else {
            tag_.push_back(c);
        }
    } else if (inCdata_) {
        // The section's text is collected only to recognise its closing `]]>`, then dropped.
        if (c == '>' && tag_.size() >= 2 && tag_.ends_with("]]")) {
            inCdata_ = false;
            tag_.clear();
        } else {
            tag_.push_back(c);
        }
    } else if (inDocumentType_) {
        // Counts nested declarations: in `<!DOCTYPE a [<!ELEMENT b (c)>]>` the inner `<` raises
        // the depth to 1, its `>` brings it back to 0, and the last `>` ends the document type.
        if (c == '<') {
            if (documentTypeDepth_ < std::numeric_limits<std::int32_t>::max()) {
                ++documentTypeDepth_;
            }
        } else if (c == '>') {
            if (documentTypeDepth_ >= 1) {
                --documentTypeDepth_;
            } else {
                inDocumentType_ = false;
            }
        }
    } else if (c == '<') {
        // A comment's `<` splits the text as well: `a<!--x-->b</t>` reports "a" and then "b".
        if (inDocument_) {
            OnText(std::string_view(text_.data(), text_.size()));
            text_.clear();
        }
        inTag_ = true;
    } else if (inDocument_) {
        text_.push_back(c);
    }
}

void XmlSaxParser::TakeTagCharacter(char c)
{
    if (c == '>') {
        inTag_ = false;
        ParseTag();
        tag_.clear();
    } else if (c == '[' && tag_ == kCdataOpening) {
        inTag_ = false;
        inCdata_ = true;
    } else if (c == '-' && tag_ == kCommentOpening) {
        inTag_ = false;
        inComment_ = true;
        tag_.clear();
    } else if (c == '[' && tag_.starts_with(kDocumentTypeOpening)) {
        inTag_ = false;
        inDocumentType_ = true;
        documentTypeDepth_ = 0;
        tag_.clear();
    } else {
        tag_.push_back(c);
    }
}

void XmlSaxParser::ParseTag()
{
    if (tag_.empty()) {
        return;  // "<>" names nothing
    }
    switch (tag_.front()) {
    case '/':
        ParseEndTag();
        break;
    case '!':
        break;  // a declaration without an internal subset
    case '?':
        ParseDeclaration();
        break;
    default:
        ParseStartTag();
        break;
    }
}

void XmlSaxParser::ParseEndTag()
{
    const std::string_view name = std::string_view(tag_).substr(1);
    for (const char c : name) {
        if (!IsXmlNameChar(c)) {
            OnError(kErrorBadEndTagName);
            return;
        }
    }
    OnEndElement(name);
}

void XmlSaxParser::ParseDeclaration()
{
    if (!tag_.starts_with(kXmlDeclarationOpening)) {
        return;  // any other processing instruction
    }
    if (xmlDeclarationSeen_) {
        OnError(kErrorSecondDeclaration);
    }
    xmlDeclarationSeen_ = true;
}

// Walks the tag with one index. For `<a x="1" y='2'/>` the callbacks are OnStartElement a,
// OnAttribute x 1, OnAttribute y 2, OnStartTagEnd, OnEndElement a.
void XmlSaxParser::ParseStartTag()
{
    inDocument_ = true;
    const std::string_view tag = tag_;
    const std::size_t size = tag.size();
    const bool selfClosing = tag.back() == '/';

    std::size_t position = 0;
    while (position < size && IsXmlNameChar(tag[position])) {
        ++position;
    }
    const std::string_view name = tag.substr(0, position);
    OnStartElement(name);
    // A name filling the whole tag leaves no room for a closing slash, so selfClosing needs no
    // check here.
    if (position == size) {
        OnStartTagEnd();
        return;
    }

    for (;;) {
        while (position < size && !IsXmlNameChar(tag[position])) {
            ++position;
        }
        if (position == size) {
            break;
        }
        const std::size_t nameStart = position;
        while (position < size && IsXmlNameChar(tag[position])) {
            ++position;
        }
        if (position == size) {
            // Attributes reported before an error stand, but the reader then gets neither
            // OnStartTagEnd nor, for a self-closing tag, OnEndElement.
            OnError(kErrorUnfinishedAttribute);
            return;
        }
        const std::string_view attributeName = tag.substr(nameStart, position - nameStart);
        if (tag[position] == ' ') {
            ++position;
        }
        // The `=` needs room for at least the two quotes after it.
        if (position + 2 >= size || tag[position] != '=') {
            OnError(kErrorBadAttributeSyntax);
            return;
        }
        // At least two characters follow the `=`, so one optional space and the quote can be read
        // without another bounds test.
        ++position;
        if (tag[position] == ' ') {
            ++position;
        }
        const char quote = tag[position];
        if (quote != '"' && quote != '\'') {
            OnError(kErrorBadAttributeSyntax);
            return;
        }
        const std::size_t valueStart = position + 1;
        // Only the kind of quote that opened the value closes it, so "it's" keeps its apostrophe.
        const std::size_t valueEnd = tag.find(quote, valueStart);
        if (valueEnd == std::string_view::npos) {
            OnError(kErrorUnfinishedAttribute);
            return;
        }
        OnAttribute(attributeName, tag.substr(valueStart, valueEnd - valueStart));
        position = valueEnd + 1;
    }

    OnStartTagEnd();
    if (selfClosing) {
        OnEndElement(name);
    }
}
