#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "export/RtfWriter.h"

// The document an RtfWriter writes for a sequence of operations, and the pieces
// every document has.
namespace rtf_output {

inline const std::string kHead = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\viewkind1\\uc1\\lang1024";
inline const std::string kFontTable = "\n{\\fonttbl{\\f0\\fswiss Arial;}}\n";
inline const std::string kEnd = "\\pard\\par}\n";

using Operations = std::function<void(DocumentWriter&)>;

inline std::string Document(const Operations& send)
{
    std::ostringstream out;
    {
        RtfWriter writer(out);
        send(writer);
    }
    return out.str();
}

// The document without its header, font table, colour table and closing
// paragraph; empty when the document does not have that frame.
inline std::string Body(const std::string& document)
{
    const std::size_t fonts = document.find(kFontTable);
    if (document.rfind(kHead, 0) != 0 || fonts == std::string::npos || document.size() < kEnd.size() ||
        document.compare(document.size() - kEnd.size(), kEnd.size(), kEnd) != 0) {
        return "<not a document>";
    }
    std::size_t start = fonts + kFontTable.size();
    if (document.compare(start, 10, "{\\colortbl") == 0) {
        start = document.find(";}\n", start) + 3;
    }
    return document.substr(start, document.size() - kEnd.size() - start);
}

inline std::string Body(const Operations& send)
{
    return Body(Document(send));
}

// The colour table of a document, or empty when it has none.
inline std::string ColourTable(const std::string& document)
{
    const std::size_t start = document.find("{\\colortbl");
    if (start == std::string::npos) {
        return "";
    }
    return document.substr(start, document.find(";}\n", start) + 2 - start);
}

}  // namespace rtf_output
