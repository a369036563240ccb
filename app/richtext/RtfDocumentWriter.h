#pragma once

#include <string>

class QTextDocument;

// Writes a document as 7-bit RTF that word processors and our reader read:
// a font table and a colour table in order of first use, each paragraph with
// its alignment and bullet, each run in a group of its own with its complete
// character format, every character outside ASCII as a signed \u escape.
// Paragraph marks go only between paragraphs, so reading and writing again
// gives the same bytes.
std::string WriteRtfDocument(const QTextDocument& document);
