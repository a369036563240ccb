#pragma once

#include <string_view>

#include "app/richtext/core/RtfContent.h"

// Reads an RTF document and reports its text, character and paragraph
// formats to the sink. Hostile input is expected: the parser is iterative,
// caps the group depth, clamps parameters to int, ignores unknown control
// words and skips unknown destinations; unbalanced or truncated input keeps
// what was read up to its end. Nothing is thrown but the sink's own
// exceptions and allocation failure.
void ParseRtf(std::string_view rtf, RtfContentSink& sink);
