#pragma once

#include <string>
#include <vector>

// A range of a text line's characters with one colour and pen size.
struct FormatRun {
    int colour = 0;  // 0x00RRGGBB
    float penSize = 0.0f;
    int firstChar = 0;
    int lastChar = 0;  // inclusive

    friend bool operator==(const FormatRun&, const FormatRun&) = default;
};

// One recognised text line as the page export reads and changes it. Guide line
// k is y = slope × x + its offset, y growing downwards. A value: copying copies
// every vector and string.
struct TextLineItem {
    double slope = 0.0;
    double descender = 0.0;
    double base = 0.0;
    double mean = 0.0;
    double ascender = 0.0;
    // Character boxes: the x range of each, and the characters it covers.
    std::vector<double> boxLeft;
    std::vector<double> boxRight;
    std::vector<int> boxFirstChar;
    std::vector<int> boxLastChar;
    std::u16string text;
    // One byte per character of text; a space when made. Underline detection
    // counts underlines here, an odd byte meaning underlined.
    std::string attributes;
    std::vector<FormatRun> runs;

    friend bool operator==(const TextLineItem&, const TextLineItem&) = default;
};
