#pragma once

#include <string_view>

class QTextDocument;

// Fills an empty document with the text and formats of an RTF document: runs
// with bold, italic, underline, strike-out, font, size, colour and highlight;
// paragraphs with their alignment and bullets. Undo is off while it builds.
// Unreadable parts are left out; whatever was read is kept.
void ReadRtfDocument(std::string_view rtf, QTextDocument& document);
