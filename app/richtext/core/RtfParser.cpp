/*
 * Reads RTF in one pass and reports runs of text, paragraph ends and the end of the document to a
 * sink. Run splits the input into braces, control symbols, control words and text bytes; braces
 * save and restore a group state, whose destination decides whether text is shown, names a font,
 * closes a colour or is dropped. Visible text gathers in a buffer that is flushed before a brace
 * or a change of character format, so each report carries one format. Fonts and colours are looked
 * up at that moment, so their tables must precede the text. The paragraph format lies outside the
 * groups, and closing a brace does not restore it.
 */
#include "app/richtext/core/RtfParser.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/richtext/core/CodePageDecoder.h"

namespace {

// Deeper groups are read with the state of the deepest kept one; real
// documents stay far below this.
constexpr std::size_t kMaxGroupDepth = 256;
// Control words are at most 32 letters; longer runs of letters name nothing.
constexpr std::size_t kMaxWordLength = 32;

// Where the text and words of a group go. Nested groups inherit it, and it ends with the brace
// that closes the group which set it.
enum class Destination {
    Text,         // visible text
    Skip,         // ignored with everything inside it
    FontTable,
    ColourTable,
    Numbering,    // \pn: only whether the paragraph is a bullet matters
};

// Font and colours are kept as table numbers and resolved in RunFormat when text is flushed. Zero
// stands for the default size and the automatic colour.
struct CharacterState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int font = -1;  // -1: the default font
    int halfPoints = 0;
    int colour = 0;
    int highlight = 0;
};

// What an opening brace saves and the matching closing brace restores.
struct GroupState {
    CharacterState characters;
    Destination destination = Destination::Text;
    int fallbackCount = 1;  // \uc: characters that stand in for each \u
};

struct FontEntry {
    std::u16string name;
    int charset = -1;
};

// The defined flag tells black from an empty entry: "\red0\green0\blue0;" is black, a lone ";" is
// the automatic colour.
struct ColourEntry {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool defined = false;
};

// Matches whole words, with case. \pntext and \listtext are here because they hold a bullet or
// number as plain text, which would otherwise show up in the paragraph.
bool IsSkippedDestination(std::string_view word)
{
    static constexpr std::string_view kWords[] = {
        "info", "stylesheet", "pict", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "footnote", "pntext", "listtable", "listoverridetable", "revtbl",
        "rsidtbl", "fldinst", "objdata", "objclass", "objname", "filetbl", "xmlnstbl", "generator",
        "themedata", "colorschememapping", "latentstyles", "datastore", "shp", "do", "nonshppict",
        "author", "operator", "title", "subject", "keywords", "comment", "doccomm", "company",
        "creatim", "revtim", "printim", "buptim", "annotation", "atnid", "atnauthor", "template",
        "listtext", "bkmkstart", "bkmkend", "txe", "xe", "tc", "private", "mmathPr", "userprops"};
    return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

class Parser {
public:
    // The base entry pushed here is never popped, so State() is valid even before the first brace.
    // The document's own group is the second entry.
    Parser(std::string_view rtf, RtfContentSink& sink) : input_(rtf), sink_(sink) { groups_.emplace_back(); }

    void Run();

private:
    GroupState& State() { return groups_.back(); }

    void OpenGroup();
    void CloseGroup();
    void ControlSymbol(char symbol);
    void ControlWord(std::string_view word, bool hasParameter, int parameter);
    void TextByte(std::uint8_t byte);
    void AppendText(std::u16string_view text);
    void AppendUnicode(int parameter);
    bool SkipFallback();
    void Flush();
    void EndParagraph();
    void SetCharacters(void (*change)(CharacterState&, int), int value);
    void UpdateCodePage();
    RtfRunFormat RunFormat() const;
    std::optional<std::uint32_t> Colour(int index) const;
    void CommitFont();
    int ReadParameter(bool& hasParameter);

    std::string_view input_;
    std::size_t pos_ = 0;
    RtfContentSink& sink_;

    std::vector<GroupState> groups_;
    std::size_t overflowDepth_ = 0;  // groups opened beyond kMaxGroupDepth
    // True from an opening brace until the next token; raw line ends between them do not count.
    bool groupJustOpened_ = false;
    // Set by \* right after a brace and used up by the next control word.
    bool starPending_ = false;
    // Keeps a stray closing brace ahead of the first group from ending the parse.
    bool documentOpened_ = false;
    bool finished_ = false;
    int fallbackToSkip_ = 0;

    RtfParagraphFormat paragraph_;
    // Text not yet sent to the sink, all of it in the current character format.
    std::u16string pendingText_;

    int defaultFont_ = 0;
    int documentCodePage_ = 1252;
    std::map<int, FontEntry> fonts_;
    int fontTableCurrent_ = -1;
    std::u16string fontName_;
    int fontCharset_ = -1;
    std::vector<ColourEntry> colours_;
    ColourEntry colour_;

    CodePageDecoder decoder_;
};

int Parser::ReadParameter(bool& hasParameter)
{
    bool negative = false;
    if (pos_ < input_.size() && input_[pos_] == '-') {
        negative = true;
        ++pos_;
    }
    std::int64_t value = 0;
    hasParameter = false;
    while (pos_ < input_.size() && input_[pos_] >= '0' && input_[pos_] <= '9') {
        hasParameter = true;
        // Stops one above the largest int, so that "-2147483648" can still be reached by negation,
        // and no number of digits overflows the 64-bit value. Without a sign the clamp below
        // brings it down to 2147483647.
        value = std::min<std::int64_t>(value * 10 + (input_[pos_] - '0'),
                                       std::int64_t{std::numeric_limits<int>::max()} + 1);
        ++pos_;
    }
    if (negative) {
        value = -value;
    }
    value = std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return static_cast<int>(value);
}

void Parser::Run()
{
    while (pos_ < input_.size() && !finished_) {
        const char c = input_[pos_++];
        if (c == '{') {
            OpenGroup();
        } else if (c == '}') {
            CloseGroup();
        } else if (c == '\\') {
            if (pos_ >= input_.size()) {
                break;
            }
            const char next = input_[pos_];
            const bool letter = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
            // A control symbol is a single character that is not a letter, and takes no parameter
            // or delimiting space.
            if (!letter) {
                ++pos_;
                ControlSymbol(next);
                continue;
            }
            const std::size_t start = pos_;
            while (pos_ < input_.size() &&
                   ((input_[pos_] >= 'a' && input_[pos_] <= 'z') || (input_[pos_] >= 'A' && input_[pos_] <= 'Z'))) {
                ++pos_;
            }
            std::string_view word = input_.substr(start, pos_ - start);
            if (word.size() > kMaxWordLength) {
                // The empty word matches nothing but still passes through ControlWord, so an
                // overlong word after \* has its group skipped.
                word = {};
            }
            bool hasParameter = false;
            const int parameter = ReadParameter(hasParameter);
            // One space belongs to the control word and any further one is text: "\b  x" yields "
            // x".
            if (pos_ < input_.size() && input_[pos_] == ' ') {
                ++pos_;
            }
            ControlWord(word, hasParameter, parameter);
        } else if (c == '\r' || c == '\n') {
            // Raw line ends only wrap the file's lines.
        } else {
            // Text directly after the brace means that a later \* no longer marks a destination.
            groupJustOpened_ = false;
            starPending_ = false;
            TextByte(static_cast<std::uint8_t>(c));
        }
    }
    if (!finished_) {
        // Truncated input: what was read stays.
        Flush();
    }
    // Reached on every way out of the loop, empty input included, so the sink always gets exactly
    // one EndDocument.
    sink_.EndDocument(paragraph_);
}

void Parser::OpenGroup()
{
    Flush();
    decoder_.Reset();
    fallbackToSkip_ = 0;
    documentOpened_ = true;
    if (groups_.size() >= kMaxGroupDepth) {
        ++overflowDepth_;
    } else {
        groups_.push_back(groups_.back());
    }
    groupJustOpened_ = true;
    starPending_ = false;
}

void Parser::CloseGroup()
{
    // Must come before the pop, because RunFormat reads the state on top of the stack.
    Flush();
    decoder_.Reset();
    fallbackToSkip_ = 0;
    groupJustOpened_ = false;
    starPending_ = false;
    // Groups beyond the limit pushed no state, so their closing brace must pop none.
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    // Keeps a font whose name lacks the closing semicolon. After a complete entry there is nothing
    // left to store, and the call changes nothing.
    if (State().destination == Destination::FontTable) {
        CommitFont();
    }
    if (groups_.size() > 1) {
        groups_.pop_back();
    }
    if (groups_.size() == 1 && documentOpened_) {
        // The document's own group has closed; anything after it is not RTF.
        Flush();
        finished_ = true;
    } else {
        // The restored font may have another charset, and the bytes that follow must be decoded by
        // it.
        UpdateCodePage();
    }
}

bool Parser::SkipFallback()
{
    if (fallbackToSkip_ > 0) {
        --fallbackToSkip_;
        return true;
    }
    return false;
}

void Parser::ControlSymbol(char symbol)
{
    if (symbol == '*') {
        // Only "{\*" marks an ignorable destination.
        starPending_ = groupJustOpened_;
        groupJustOpened_ = false;
        return;
    }
    groupJustOpened_ = false;
    if (symbol == '\'') {
        int value = 0;
        int digits = 0;
        // Stops at the first character that is not a hex digit and leaves it in the input. \'e9
        // gives 14 * 16 + 9 = 233.
        while (digits < 2 && pos_ < input_.size()) {
            const char h = input_[pos_];
            int nibble = -1;
            if (h >= '0' && h <= '9') {
                nibble = h - '0';
            } else if (h >= 'a' && h <= 'f') {
                nibble = h - 'a' + 10;
            } else if (h >= 'A' && h <= 'F') {
                nibble = h - 'A' + 10;
            }
            if (nibble < 0) {
                break;
            }
            value = value * 16 + nibble;
            ++digits;
            ++pos_;
        }
        if (SkipFallback() || digits == 0) {
            // A malformed escape names no byte and is dropped.
            return;
        }
        TextByte(static_cast<std::uint8_t>(value));
        return;
    }
    if (SkipFallback()) {
        return;
    }
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        // No fallback is left at this point, so the check inside TextByte does not count the
        // symbol twice.
        TextByte(static_cast<std::uint8_t>(symbol));
        break;
    case '~': AppendText(u"\u00A0"); break;
    case '_': AppendText(u"\u2011"); break;
    case '\r':
    // A backslash before a line end means the same as \par. With "\r\n" only the first character
    // is taken here, and Run ignores the other, so one paragraph ends.
    case '\n': EndParagraph(); break;
    case '\t': AppendText(u"\t"); break;
    default: break;  // \- and \| and unknown symbols show nothing
    }
}

// Flushes first, so text already read keeps the old format; the change then applies to the current
// group only.
void Parser::SetCharacters(void (*change)(CharacterState&, int), int value)
{
    Flush();
    change(State().characters, value);
}

// The order of the tests matters: \bin works everywhere, a skipped group ignores the rest,
// destinations come next, and only words that pass the fallback check reach the tables or the
// text.
void Parser::ControlWord(std::string_view word, bool hasParameter, int parameter)
{
    const bool star = starPending_;
    groupJustOpened_ = false;
    starPending_ = false;
    GroupState& state = State();

    // Comes even before the test for skipped groups, because the raw bytes may contain braces or
    // backslashes that would upset the group count.
    if (word == "bin") {
        // Binary data of the given length, bounded by what the stream holds.
        const std::size_t length = hasParameter && parameter > 0 ? static_cast<std::size_t>(parameter) : 0;
        pos_ += std::min(length, input_.size() - pos_);
        return;
    }
    if (state.destination == Destination::Skip) {
        return;
    }
    if (word == "fonttbl") {
        Flush();
        state.destination = Destination::FontTable;
        return;
    }
    if (word == "colortbl") {
        Flush();
        state.destination = Destination::ColourTable;
        colour_ = {};
        return;
    }
    // Tested before the star, since \pn is usually written as {\*\pn and would otherwise be
    // skipped together with its bullet.
    if (word == "pn") {
        Flush();
        state.destination = Destination::Numbering;
        return;
    }
    if (IsSkippedDestination(word) || star) {
        // An ignorable destination we do not know is skipped whole.
        Flush();
        state.destination = Destination::Skip;
        return;
    }
    if (word == "u") {
        AppendUnicode(parameter);
        return;
    }
    // Handled ahead of the fallback check, so it is never taken for a fallback character itself.
    if (word == "uc") {
        state.fallbackCount = std::clamp(parameter, 0, 1 << 16);
        return;
    }
    if (SkipFallback()) {
        return;
    }

    switch (state.destination) {
    case Destination::FontTable:
        if (word == "f") {
            // Stores the previous font if no semicolon did. It resets the current number, so the
            // new one is set afterwards.
            CommitFont();
            fontTableCurrent_ = parameter;
        } else if (word == "fcharset") {
            fontCharset_ = parameter;
            // The charset stands before the name, whose bytes are decoded by it.
            UpdateCodePage();
        }
        return;
    case Destination::ColourTable:
        // Components gather in colour_ until TextByte meets the semicolon that ends the entry.
        if (word == "red") {
            colour_.red = std::clamp(parameter, 0, 255);
            colour_.defined = true;
        } else if (word == "green") {
            colour_.green = std::clamp(parameter, 0, 255);
            colour_.defined = true;
        } else if (word == "blue") {
            colour_.blue = std::clamp(parameter, 0, 255);
            colour_.defined = true;
        }
        return;
    case Destination::Numbering:
        if (word == "pnlvlblt") {
            // Set on the paragraph and not on the group, so it outlives the closing brace of \pn
            // and lasts until the next \pard.
            paragraph_.bullet = true;
        }
        return;
    case Destination::Skip:
    case Destination::Text:
        break;
    }

    // A toggle without a number switches on: \b and \b1 start bold, \b0 ends it.
    const int on = hasParameter ? parameter : 1;
    if (word == "par" || word == "sect" || word == "row") {
        EndParagraph();
    } else if (word == "pard") {
        // The one place that clears alignment and bullet; a paragraph without \pard takes over
        // those of the one before.
        paragraph_ = {};
    } else if (word == "ql") {
        paragraph_.alignment = RtfAlignment::Left;
    } else if (word == "qc") {
        paragraph_.alignment = RtfAlignment::Centre;
    } else if (word == "qr") {
        paragraph_.alignment = RtfAlignment::Right;
    } else if (word == "qj") {
        paragraph_.alignment = RtfAlignment::Justify;
    } else if (word == "tab" || word == "cell") {
        // A table row comes out as one paragraph, with a tab after each cell.
        AppendText(u"\t");
    } else if (word == "line") {
        AppendText(u"\u2028");
    } else if (word == "emdash") {
        AppendText(u"\u2014");
    } else if (word == "endash") {
        AppendText(u"\u2013");
    } else if (word == "bullet") {
        AppendText(u"\u2022");
    } else if (word == "lquote") {
        AppendText(u"\u2018");
    } else if (word == "rquote") {
        AppendText(u"\u2019");
    } else if (word == "ldblquote") {
        AppendText(u"\u201C");
    } else if (word == "rdblquote") {
        AppendText(u"\u201D");
    } else if (word == "emspace") {
        AppendText(u"\u2003");
    } else if (word == "enspace") {
        AppendText(u"\u2002");
    } else if (word == "plain") {
        SetCharacters([](CharacterState& c, int) { c = CharacterState{}; }, 0);
        UpdateCodePage();
    } else if (word == "b") {
        SetCharacters([](CharacterState& c, int v) { c.bold = v != 0; }, on);
    } else if (word == "i") {
        SetCharacters([](CharacterState& c, int v) { c.italic = v != 0; }, on);
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
               word == "ulth" || word == "ulwave") {
        SetCharacters([](CharacterState& c, int v) { c.underline = v != 0; }, on);
    } else if (word == "ulnone") {
        SetCharacters([](CharacterState& c, int) { c.underline = false; }, 0);
    } else if (word == "strike") {
        SetCharacters([](CharacterState& c, int v) { c.strike = v != 0; }, on);
    } else if (word == "f") {
        SetCharacters([](CharacterState& c, int v) { c.font = v; }, parameter);
        // Follows the change of font, since UpdateCodePage reads the font from the group state.
        UpdateCodePage();
    } else if (word == "fs") {
        SetCharacters([](CharacterState& c, int v) { c.halfPoints = v > 0 ? v : 0; }, hasParameter ? parameter : 0);
    } else if (word == "cf") {
        SetCharacters([](CharacterState& c, int v) { c.colour = v; }, parameter);
    } else if (word == "highlight") {
        SetCharacters([](CharacterState& c, int v) { c.highlight = v; }, parameter);
    } else if (word == "deff") {
        defaultFont_ = parameter;
        // \deff usually precedes the font table, so no charset is found yet; the brace that closes
        // the table looks again.
        UpdateCodePage();
    } else if (word == "ansicpg") {
        documentCodePage_ = parameter;
        UpdateCodePage();
    }
    // Every other word changes nothing the editor keeps.
}

// Adds one UTF-16 unit, so a character beyond U+FFFF comes as two calls whose surrogates join in
// the buffer. Both -3913 and 61623 give U+F0B7.
void Parser::AppendUnicode(int parameter)
{
    if (SkipFallback()) {
        return;
    }
    // Writers give units above 32767 as negative numbers, others unsigned.
    const char16_t unit = static_cast<char16_t>(static_cast<std::uint32_t>(parameter) & 0xffffu);
    const char16_t text[1] = {unit};
    if (State().destination == Destination::Text || State().destination == Destination::FontTable) {
        decoder_.Reset();
        AppendText(std::u16string_view(text, 1));
    }
    // Set even where the unit was not kept, so its fallback is dropped in those destinations too.
    fallbackToSkip_ = State().fallbackCount;
}

void Parser::TextByte(std::uint8_t byte)
{
    if (SkipFallback()) {
        return;
    }
    GroupState& state = State();
    switch (state.destination) {
    case Destination::Text:
        if (byte == '\t') {
            AppendText(u"\t");
        } else if (byte >= 0x20) {
            // Adds nothing while a lead byte waits for its trail byte.
            decoder_.Push(byte, pendingText_);
        }
        return;
    case Destination::FontTable:
        if (byte == ';') {
            CommitFont();
        } else if (byte >= 0x20) {
            decoder_.Push(byte, fontName_);
        }
        return;
    case Destination::ColourTable:
        if (byte == ';') {
            // The entry's number is its position. In "{\colortbl ;\red255\green0\blue0;}" the
            // first semicolon makes the undefined entry 0 and the second makes red entry 1.
            colours_.push_back(colour_);
            colour_ = {};
        }
        return;
    case Destination::Numbering:
    case Destination::Skip:
        return;
    }
}

void Parser::AppendText(std::u16string_view text)
{
    switch (State().destination) {
    case Destination::Text: pendingText_.append(text); return;
    case Destination::FontTable: fontName_.append(text); return;
    default: return;
    }
}

// Stores the font read so far, trimmed of spaces, and clears the fields for the next. A name
// without a number is dropped, and a number used twice keeps the later entry.
void Parser::CommitFont()
{
    if (fontTableCurrent_ >= 0 || !fontName_.empty()) {
        const auto first = fontName_.find_first_not_of(u' ');
        const auto last = fontName_.find_last_not_of(u' ');
        FontEntry entry;
        if (first != std::u16string::npos) {
            entry.name = fontName_.substr(first, last - first + 1);
        }
        entry.charset = fontCharset_;
        if (fontTableCurrent_ >= 0) {
            fonts_[fontTableCurrent_] = std::move(entry);
        }
    }
    fontTableCurrent_ = -1;
    fontName_.clear();
    fontCharset_ = -1;
}

// Picks the decoder's code page from the charset of the entry being read or, outside the font
// table, of the current font. Charset 204 gives 1251; one that names no code page, or a font
// missing from the table, gives the document's own.
void Parser::UpdateCodePage()
{
    int charset = -1;
    if (State().destination == Destination::FontTable) {
        charset = fontCharset_;
    } else {
        const int font = State().characters.font >= 0 ? State().characters.font : defaultFont_;
        const auto found = fonts_.find(font);
        if (found != fonts_.end()) {
            charset = found->second.charset;
        }
    }
    const int codePage = CodePageDecoder::CodePageOfCharset(charset);
    decoder_.SetCodePage(codePage != 0 ? codePage : documentCodePage_);
}

std::optional<std::uint32_t> Parser::Colour(int index) const
{
    // Index 0, indices past the table and entries without a colour are the
    // automatic colour.
    if (index <= 0 || static_cast<std::size_t>(index) >= colours_.size()) {
        return std::nullopt;
    }
    const ColourEntry& entry = colours_[static_cast<std::size_t>(index)];
    if (!entry.defined) {
        return std::nullopt;
    }
    // Each component was clamped to 0 to 255, so they cannot overlap: 255, 128, 0 becomes
    // 0xFF8000.
    return static_cast<std::uint32_t>((entry.red << 16) | (entry.green << 8) | entry.blue);
}

RtfRunFormat Parser::RunFormat() const
{
    const CharacterState& c = groups_.back().characters;
    RtfRunFormat format;
    format.bold = c.bold;
    format.italic = c.italic;
    format.underline = c.underline;
    format.strike = c.strike;
    const auto font = fonts_.find(c.font >= 0 ? c.font : defaultFont_);
    // A font number missing from the table leaves the name empty and the charset at -1, which the
    // sink takes as the default font.
    if (font != fonts_.end()) {
        format.fontName = font->second.name;
        format.fontCharset = font->second.charset;
    }
    format.halfPoints = c.halfPoints;
    format.colour = Colour(c.colour);
    format.highlight = Colour(c.highlight);
    return format;
}

void Parser::Flush()
{
    if (pendingText_.empty()) {
        return;
    }
    // The sink gets a view of the buffer, which is valid only during the call because the buffer
    // is cleared right after.
    sink_.AddText(pendingText_, RunFormat());
    pendingText_.clear();
}

void Parser::EndParagraph()
{
    // Paragraph marks inside tables, numbering or skipped groups are not part of the visible text.
    if (State().destination != Destination::Text) {
        return;
    }
    // The last run has to reach the sink before the mark that ends its paragraph.
    Flush();
    decoder_.Reset();
    sink_.EndParagraph(paragraph_);
}

}  // namespace

// Parses with a new Parser each time, since its position and tables are never reset. The input is
// not copied and must stay valid during the call; the sink is called only before this returns.
void ParseRtf(std::string_view rtf, RtfContentSink& sink)
{
    Parser parser(rtf, sink);
    parser.Run();
}
