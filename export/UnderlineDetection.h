#pragma once

#include <vector>

#include "layout/InkGroup.h"
#include "recognition/content/TextLineItem.h"

// Finds the "line" items drawn under text lines, marks the characters they
// underline in the lines' attribute bytes (1 underlined, 0 plain) and removes
// those items, so the text is written underlined instead of a separate line.
// Reads each item's own recognised vector. Every line's attributes are first
// reset to one 0 per character of its text.
void MarkUnderlines(InkGroupSet& items, std::vector<TextLineItem>& lines, double underlineMaxSlope,
                    double underlineMaxDistance);
