/*
 * Puts text lines on an even spacing, left-aligned or centred, and divides a page's lines into
 * such blocks at the least total cost. FitSpacing gives the vertical fit, FitAlignment and
 * FitCentred add the horizontal cost, and PlaceBlock and CentreInCell turn a fit into positions.
 * The fits read the recognised lines, not the layout positions, so placing a block does not alter
 * a later fit. The line index stands for the order down the page, so lines have to be sorted by
 * centre y before a fit; SegmentSequenceDP does that itself.
 */
#include "recognition/content/TextLinePlacement.h"

#include <algorithm>
#include <cstddef>

#include "recognition/content/ContentTextLine.h"
#include "recognition/content/LayoutTextLine.h"

namespace {

// Blocks starting further than this from the page's left edge (40 mm) pay
// nothing for being centred.
constexpr double kCentringFreeLeft = 400.0;

const ContentTextLine& Line(const LayoutTextLine* box)
{
    return *box->line;
}

// The regression of the centre y over the line index: line i is expected at
// firstLineY + i × spacing.
struct SpacingFit {
    double firstLineY = 0.0;
    double spacing = 0.0;
    // The common part of both block costs.
    double cost = 0.0;
};

// Needs at least two lines, because a single one makes the divisor d zero; both callers return
// earlier for fewer.
SpacingFit FitSpacing(std::span<LayoutTextLine* const> lines, double unit)
{
    const double n = static_cast<double>(lines.size());
    double s = 0.0;
    double q = 0.0;
    double y = 0.0;
    double p = 0.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double index = static_cast<double>(i);
        const double centreY = Line(lines[i]).CentreY();
        s += index;
        q += index * index;
        y += centreY;
        p += index * centreY;
    }
    // Closed-form least squares. Centres 10, 30, 50 give s = 3, q = 5, y = 90, p = 130 and d = -6,
    // hence firstLineY = -60 / -6 = 10 and spacing = -120 / -6 = 20.
    const double d = s * s - n * q;
    SpacingFit fit;
    fit.firstLineY = (s * p - q * y) / d;
    fit.spacing = (s * y - n * p) / d;
    double deviation = 0.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double expected = fit.firstLineY + static_cast<double>(i) * fit.spacing;
        const double off = expected - Line(lines[i]).CentreY();
        deviation += off * off;
    }
    // Grows for large spacings and for spacings small against the unit. A unit
    // of 0 (a font size of 0) with no spacing asks for nothing.
    const double crowdingDivisor = 0.5 * unit + fit.spacing;
    const double crowding = crowdingDivisor != 0.0 ? unit * unit / crowdingDivisor : 0.0;
    // Both spacing terms are charged per line. With unit 10, a spacing of 15 costs about 1.4 + 25
    // a line, and one of 45 about 12.7 + 4.
    fit.cost = deviation + n * (0.00625 * fit.spacing * fit.spacing + crowding * crowding);
    return fit;
}

double MeanCentreX(std::span<LayoutTextLine* const> lines)
{
    double sum = 0.0;
    for (const LayoutTextLine* line : lines) {
        sum += Line(line).CentreX();
    }
    return sum / static_cast<double>(lines.size());
}

double CentreDeviation(std::span<LayoutTextLine* const> lines, double meanCentreX)
{
    double sum = 0.0;
    for (const LayoutTextLine* line : lines) {
        const double off = meanCentreX - Line(line).CentreX();
        sum += off * off;
    }
    return sum;
}

}  // namespace

void TextLinePlacementRange::SortByCentreY()
{
    std::stable_sort(lines_.begin(), lines_.end(), [](const LayoutTextLine* a, const LayoutTextLine* b) {
        return Line(a).CentreY() < Line(b).CentreY();
    });
}

BlockAlignmentFit TextLinePlacementRange::FitAlignment(double unit) const
{
    BlockAlignmentFit fit;
    const std::size_t count = lines_.size();
    // Besides giving cost 0, this keeps n - 1 and the divisor in FitSpacing from being zero.
    if (count < 2) {
        return fit;
    }
    const double n = static_cast<double>(count);
    double sumLeft = 0.0;
    double sumRight = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        sumLeft += Line(lines_[i]).leftX;
        if (i + 1 < count) {
            sumRight += Line(lines_[i]).rightX;
        }
    }
    fit.meanLeftX = sumLeft / n;
    // The last line of a paragraph may end anywhere.
    fit.meanRightX = sumRight / (n - 1.0);
    fit.meanCentreX = MeanCentreX(lines_);
    const SpacingFit spacing = FitSpacing(lines_, unit);
    fit.firstLineY = spacing.firstLineY;
    fit.spacing = spacing.spacing;

    // The mean includes the first line itself: left ends 160, 100, 100 give a mean of 120 and an
    // indent of 40, not 60.
    const double indent = Line(lines_[0]).leftX - fit.meanLeftX;
    // With unit 10 and a mean width of 400, the indent has to lie between 20 and 100. The first
    // line's own offset is then left out of the left-aligned cost.
    fit.firstLineIndented = count >= 3 && indent > 2.0 * unit && indent < 0.25 * (fit.meanRightX - fit.meanLeftX);

    double leftDeviation = 0.0;
    for (std::size_t i = fit.firstLineIndented ? 1 : 0; i < count; ++i) {
        const double off = fit.meanLeftX - Line(lines_[i]).leftX;
        leftDeviation += off * off;
    }
    const double leftCost = leftDeviation / 15.0;
    const double margin = std::max(kCentringFreeLeft - fit.meanLeftX, 0.0);
    // Centring is charged for a block that starts near the left edge: two lines with a mean left x
    // of 300 have a margin of 100 and pay 0.0025 × 2 × 10000 = 50.
    const double centredCost = 0.0025 * n * margin * margin + CentreDeviation(lines_, fit.meanCentreX) / 15.0;

    // A tie goes to centring.
    fit.centred = leftCost >= centredCost;
    fit.cost = spacing.cost + (fit.centred ? centredCost : leftCost);
    return fit;
}

BlockCentredFit TextLinePlacementRange::FitCentred(double unit) const
{
    BlockCentredFit fit;
    if (lines_.size() < 2) {
        return fit;
    }
    fit.meanCentreX = MeanCentreX(lines_);
    const SpacingFit spacing = FitSpacing(lines_, unit);
    fit.firstLineY = spacing.firstLineY;
    fit.spacing = spacing.spacing;
    // No margin charge here, since left alignment is not an alternative.
    fit.cost = spacing.cost + CentreDeviation(lines_, fit.meanCentreX) / 15.0;
    return fit;
}

void TextLinePlacementRange::PlaceBlock(double unit)
{
    if (lines_.empty()) {
        return;
    }
    if (lines_.size() == 1) {
        LayoutTextLine& only = *lines_[0];
        only.SetPosition(Line(&only).leftX, Line(&only).CentreY());
        return;
    }
    const BlockAlignmentFit fit = FitAlignment(unit);
    double y = fit.firstLineY;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        LayoutTextLine& line = *lines_[i];
        if (fit.centred) {
            line.SetCentredPosition(fit.meanCentreX, y);
        } else {
            const bool ownLeft = i == 0 && fit.firstLineIndented;
            line.SetPosition(ownLeft ? Line(&line).leftX : fit.meanLeftX, y);
        }
        y += fit.spacing;
    }
}

void TextLinePlacementRange::CentreInCell(Point2d centre, double unit)
{
    if (lines_.empty()) {
        return;
    }
    if (lines_.size() == 1) {
        lines_[0]->SetCentredPosition(centre.x, centre.y);
        return;
    }
    const double n = static_cast<double>(lines_.size());
    const BlockCentredFit fit = FitCentred(unit);
    // The limit is 2 × unit² per line: three lines with unit 10 need a cost below 600. The negated
    // form also leaves the lines alone when the cost is not a number.
    if (!(fit.cost < 2.0 * unit * unit * n)) {
        return;
    }
    // Starts half the stack's height above the centre: three lines spaced 20 apart around y = 100
    // go to 80, 100 and 120.
    double y = centre.y - (n - 1.0) * fit.spacing * 0.5;
    for (LayoutTextLine* line : lines_) {
        line->SetCentredPosition(centre.x, y);
        y += fit.spacing;
    }
}

SegmentSequenceDP::SegmentSequenceDP(std::vector<LayoutTextLine*>& lines, double unit)
    : lines_(lines), penalty_(unit / 3.0)
{
    // Both tables index the lines in this sorted order, so the sort has to come first.
    TextLinePlacementRange(lines_).SortByCentreY();

    const std::size_t n = lines_.size();
    best_.assign(n + 1, 0.0);
    next_.assign(n + 1, -1);
    // Runs from the last line back, so best_[j + 1] is final when it is read; best_[n] = 0 stands
    // for no lines left. Each candidate block is fitted afresh, so the work grows with the cube of
    // the line count.
    for (std::size_t i = n; i-- > 0;) {
        next_[i] = static_cast<int>(i);
        double best = BlockCost(i, i) + best_[i + 1];
        for (std::size_t j = i + 1; j < n; ++j) {
            const double cost = BlockCost(i, j) + best_[j + 1];
            // Strict: among equal totals the shortest first block wins.
            if (cost < best) {
                best = cost;
                next_[i] = static_cast<int>(j);
            }
        }
        best_[i] = best;
    }

    // Follows the stored cuts from the first line: next_ = {1, 1, 2} gives the blocks 0 to 1 and 2
    // to 2.
    for (std::size_t first = 0; first < n;) {
        const auto last = static_cast<std::size_t>(next_[first]);
        TextLinePlacementRange(std::span<LayoutTextLine*>(lines_).subspan(first, last - first + 1)).PlaceBlock(penalty_);
        first = last + 1;
    }
}

double SegmentSequenceDP::BlockCost(std::size_t first, std::size_t last) const
{
    const TextLinePlacementRange block(std::span<LayoutTextLine*>(lines_).subspan(first, last - first + 1));
    // The price per block is what makes joining lines worthwhile, as a single line has a fit cost
    // of 0. With penalty_ 10, three separate lines cost 300, so one block of all three beats them
    // only with a fit cost below 200.
    return block.FitAlignment(penalty_).cost + penalty_ * penalty_;
}
