#include "export/UnderlineDetection.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "export/ItemGeometry.h"
#include "ink/NumericConversions.h"

namespace {

struct Stroke {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    std::int64_t midY = 0;
    int minX = 0;
    int maxX = 0;
};

bool IsTrimmed(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'.' || c == u'?' || c == u';' || c == u':' || c == u'!';
}

// How far the stroke's ends lie from one x-height below the base line, in
// x-heights.
double EndSum(const TextLineItem& line, const Stroke& stroke, double xHeight)
{
    const double end1 = std::fabs(stroke.y1 - GuideY(line, line.base, stroke.x1) - xHeight) / xHeight;
    const double end2 = std::fabs(stroke.y2 - GuideY(line, line.base, stroke.x2) - xHeight) / xHeight;
    return end1 + end2;
}

struct BoxRange {
    std::size_t first = 0;
    std::size_t last = 0;
};

// The boxes an underline spans: the cheapest of the start and end boxes and
// their inner neighbours; none when no candidate costs below 4.0.
bool ChooseBoxes(const TextLineItem& line, const Stroke& stroke, double endSum, BoxRange& chosen)
{
    const std::size_t boxes = LineBoxCount(line);
    std::size_t start = 0;
    if (line.boxLeft[0] < stroke.minX) {
        start = boxes - 1;
        for (std::size_t k = 1; k < boxes; ++k) {
            if (line.boxLeft[k] >= stroke.minX) {
                start = k - 1;
                break;
            }
        }
    }
    std::size_t end = boxes - 1;
    for (std::size_t k = 0; k < boxes; ++k) {
        if (line.boxRight[k] >= stroke.maxX) {
            end = k;
            break;
        }
    }
    constexpr double kNoCost = 4.0;
    constexpr std::array<std::array<std::size_t, 2>, 4> kCandidates{{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};
    double bestCost = kNoCost;
    bool found = false;
    for (const auto& [startStep, endStep] : kCandidates) {
        if (start + startStep >= boxes || end < endStep) {
            continue;
        }
        const std::size_t first = start + startStep;
        const std::size_t last = end - endStep;
        const double width = line.boxRight[last] - line.boxLeft[first];
        if (!(line.boxRight[last] > line.boxLeft[first])) {
            continue;
        }
        const double cost = 8.0 * std::fabs(stroke.maxX - line.boxRight[last]) / width +
                            8.0 * std::fabs(stroke.minX - line.boxLeft[first]) / width + endSum;
        // Strict: among equal costs the earlier candidate stays.
        if (cost < bestCost) {
            bestCost = cost;
            chosen = BoxRange{first, last};
            found = true;
        }
    }
    return found;
}

void MarkCharacters(TextLineItem& line, int first, int last)
{
    const auto length = static_cast<std::int64_t>(line.text.size());
    // A character under two strokes stays underlined: the byte is set, not
    // counted, so a double underline is not written as plain text.
    for (std::int64_t i = first < 0 ? 0 : first; i <= last && i < length; ++i) {
        line.attributes[static_cast<std::size_t>(i)] = 1;
    }
    for (std::int64_t i = first < 0 ? 0 : first; i < length && IsTrimmed(line.text[static_cast<std::size_t>(i)]); ++i) {
        line.attributes[static_cast<std::size_t>(i)] = 0;
    }
    for (std::int64_t i = last < length ? last : length - 1; i >= 0 && IsTrimmed(line.text[static_cast<std::size_t>(i)]);
         --i) {
        line.attributes[static_cast<std::size_t>(i)] = 0;
    }
}

// True when the stroke underlines the line; the line's characters are marked.
bool UnderlineLine(TextLineItem& line, const Stroke& stroke, double maxDistance)
{
    const double xHeight = line.base - line.mean;
    // A negative x-height would turn every distance test around.
    if (!(xHeight > 0.0) || LineBoxCount(line) == 0) {
        return false;
    }
    const double left = LineLeft(line);
    const double right = LineRight(line);
    const double centreY = line.slope * (left + right) / 2 + (line.base + line.mean) / 2;
    if (!(std::fabs(centreY - static_cast<double>(stroke.midY)) / xHeight < maxDistance)) {
        return false;
    }
    const double endSum = EndSum(line, stroke, xHeight);
    if (!(endSum < 4.0)) {
        return false;
    }
    if (!(stroke.maxX >= left && stroke.minX <= right)) {
        return false;
    }
    BoxRange boxes;
    if (!ChooseBoxes(line, stroke, endSum, boxes)) {
        return false;
    }
    MarkCharacters(line, line.boxFirstChar[boxes.first], line.boxLastChar[boxes.last]);
    return true;
}

}  // namespace

void MarkUnderlines(InkGroupSet& items, std::vector<TextLineItem>& lines, double underlineMaxSlope,
                    double underlineMaxDistance)
{
    // One byte per character from here on, whatever the line carried.
    for (TextLineItem& line : lines) {
        line.attributes.assign(line.text.size(), '\0');
    }
    for (auto item = items.groups.begin(); item != items.groups.end();) {
        if (!(item->label == "line") || item->params.size() < 4) {
            ++item;
            continue;
        }
        Stroke stroke;
        stroke.x1 = SaturatingToInt(item->params[0]);
        stroke.y1 = SaturatingToInt(item->params[1]);
        stroke.x2 = SaturatingToInt(item->params[2]);
        stroke.y2 = SaturatingToInt(item->params[3]);
        const double slope = (static_cast<double>(stroke.y2) - stroke.y1) / (static_cast<double>(stroke.x2) - stroke.x1);
        // Written so that coincident ends (0 / 0) pass and a vertical stroke does not.
        if (std::fabs(slope) >= underlineMaxSlope) {
            ++item;
            continue;
        }
        stroke.midY = (std::int64_t{stroke.y1} + stroke.y2) >> 1;
        stroke.minX = stroke.x1 < stroke.x2 ? stroke.x1 : stroke.x2;
        stroke.maxX = stroke.x1 < stroke.x2 ? stroke.x2 : stroke.x1;
        bool used = false;
        for (TextLineItem& line : lines) {
            if (UnderlineLine(line, stroke, underlineMaxDistance)) {
                used = true;
                break;
            }
        }
        item = used ? items.groups.erase(item) : std::next(item);
    }
}
