#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// Our own streaming XML tokenizer. It reads an 8-bit stream one character at a
// time and reports start tags with their attributes, end tags, character data
// and comments through virtual callbacks. It builds no tree and checks no
// nesting; CDATA sections, declarations and the internal subset of a document
// type are skipped. Nothing is decoded: names, values and text are the file's
// raw bytes, no entity or character reference is expanded and nothing external
// is ever fetched.
//
// A reader derives from it, overrides the callbacks it needs and judges success
// from the stream state (end of file reached) and from its own flags. Strings
// passed to a callback are valid only during the call.
class XmlSaxParser {
public:
    // Error codes of OnError. Errors never stop the parse; the tag in which one
    // happens gets no further callbacks.
    static constexpr int kErrorBadAttributeSyntax = 1;  // no `=` or no quote after an attribute name
    static constexpr int kErrorBadEndTagName = 2;       // a non-name character in an end tag
    static constexpr int kErrorSecondDeclaration = 3;   // a second `<?xml version="`
    static constexpr int kErrorUnfinishedAttribute = 4; // attribute without `=`, or value without closing quote

    virtual ~XmlSaxParser() = default;

    // Parses the whole stream; ends when the stream reports fail or bad (end of
    // input sets fail and eof). Resets all state first, so one object may parse
    // several streams in turn. Whatever is pending at the end (text after the
    // last tag, an unfinished tag, comment or CDATA section) is dropped.
    void Parse(std::istream& in);

protected:
    virtual void OnStartElement(std::string_view /*name*/) {}
    virtual void OnAttribute(std::string_view /*name*/, std::string_view /*value*/) {}
    // After the last attribute of a start tag without errors.
    virtual void OnStartTagEnd() {}
    // An end tag, and directly after OnStartTagEnd of a self-closing tag.
    virtual void OnEndElement(std::string_view /*name*/) {}
    // The character data since the last tag, at every `<` once the first start
    // tag has been seen; possibly empty.
    virtual void OnText(std::string_view /*text*/) {}
    virtual void OnComment(std::string_view /*text*/) {}
    virtual void OnError(int /*code*/) {}

private:
    void ResetState();
    void TakeCharacter(char c);
    void TakeTagCharacter(char c);
    void ParseTag();
    void ParseEndTag();
    void ParseDeclaration();
    void ParseStartTag();

    bool xmlDeclarationSeen_ = false;
    bool inDocument_ = false;
    bool inTag_ = false;
    bool inCdata_ = false;
    bool inComment_ = false;
    bool inDocumentType_ = false;
    std::int32_t documentTypeDepth_ = 0;
    std::string tag_;        // the current tag, comment or CDATA section without its `<`
    std::vector<char> text_; // character data since the last tag
};

// ASCII letters and digits, `-`, `.`, `:` and `_`; every byte from 0x80 up is not.
bool IsXmlNameChar(char byte);
