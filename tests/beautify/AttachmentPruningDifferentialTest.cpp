/*
 * Checks a shortcut against a plain reference on random diagrams. CrowdedDiagram draws items of
 * ten kinds, AttachComparingEveryPair joins connector ends to them without a distance test of its
 * own, and the test compares both lists of groups through Describe. State carries over from one
 * end to the next through the touched flags and the output list, so the order in which the
 * reference visits connectors, ends and targets is part of the result.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "DiagramFixture.h"
#include "beautify/ArrowHead.h"
#include "beautify/ConnectorAttachment.h"
#include "beautify/ConnectorEnds.h"

// Attachment skips targets whose box lies out of reach; the result must equal
// comparing every connector end with every item.

namespace {

std::vector<ConnectionGroup> AttachComparingEveryPair(const Diagram& d, double reach, bool sideMidpoints)
{
    std::vector<ConnectionGroup> out;
    // Two flags per item, for ends A and B. MatchEndToShape receives them for writing, so an
    // earlier connector's match can mark an end that is visited later.
    EndTouched touched(d.params.size(), {0, 0});
    for (const InkGroup& connector : d.items.groups) {
        const std::string_view kind = connector.label.View();
        if (!IsConnectorKind(kind) || !HasValuesFor(kind, d.params[static_cast<std::size_t>(connector.index)])) {
            continue;
        }
        for (const char end : {'A', 'B'}) {
            // An end marked earlier goes to RefineAttachedEnd with the groups found so far and
            // starts no group of its own.
            if (touched[static_cast<std::size_t>(connector.index)][end == 'A' ? 0 : 1] != 0) {
                RefineAttachedEnd(&d.items, connector.index, kind, end, &out, d.slots, d.params, reach, sideMidpoints);
                continue;
            }
            ConnectionGroup group;
            Point e;
            Point f;
            ConnectorEndRecord(&e, &f, &group, connector.index, kind, end, d.slots, d.params);
            for (const InkGroup& target : d.items.groups) {
                const std::string_view targetKind = target.label.View();
                if (targetKind != "drawing" && targetKind != "text" && targetKind != "text_line" &&
                    target.index != connector.index) {
                    MatchEndToShape(e.x, e.y, f.x, f.y, end, connector.index, target.index, targetKind, d.slots,
                                    d.params, &touched, &group, &out, reach, sideMidpoints);
                }
            }
            // ConnectorEndRecord puts in the connector's own record, so a group of one means that
            // nothing was met.
            if (group.size() >= 2) {
                out.push_back(group);
            }
        }
    }
    return out;
}

// Items of every kind crowded into a small page, so that ends often touch.
Diagram CrowdedDiagram(std::mt19937& random, int count)
{
    std::uniform_real_distribution<double> at(0.0, 600.0);
    std::uniform_real_distribution<double> size(5.0, 120.0);
    std::uniform_real_distribution<double> turn(0.0, 6.3);
    std::uniform_int_distribution<int> kind(0, 9);
    Diagram d;
    for (int i = 0; i < count; ++i) {
        // Separate statements fix the order of the draws; among function arguments it would be
        // unspecified, and another order gives other diagrams.
        const double x = at(random);
        const double y = at(random);
        const double w = size(random);
        const double h = size(random);
        switch (kind(random)) {
        case 0:
            d.Add("line", {x, y, x + w, y + h - 60});
            break;
        case 1: {
            std::vector<double> v{x, y, 0, 0, x + w, y + 3, x + w - 15, y - 5, x + w - 15, y + 9, 1.0};
            BuildArrowHead(&v);
            d.Add("arrow", v);
            break;
        }
        case 2: {
            // Kept in a variable because the arc's last two values share it, the second being 1.5
            // further on.
            const double start = turn(random);
            d.Add("arc", {x, y, w, h, turn(random), start, start + 1.5});
            break;
        }
        case 3: {
            std::vector<double> v{x, y, w, h, 0.2, 0.5, 2.5, x - w * 0.8, y + h * 0.6, x - w * 0.8 + 12, y + h * 0.6,
                                  x - w * 0.8, y + h * 0.6 + 12, 0.0};
            BuildCurlArrowHead(&v);
            d.Add("curlarrow", v);
            break;
        }
        case 4:
            d.Add("circle", {x, y, w});
            break;
        case 5:
            d.Add("ellipse", {x, y, w, h, turn(random)});
            break;
        case 6:
            d.Add("triangle", {x, y, x + w, y, x + w / 2, y + h});
            break;
        case 7:
            d.Add("rectangle", {x, y, x + w, y, x + w, y + h, x, y + h});
            break;
        case 8:
            d.Add("table", {2, 3, x, x + w, y, y + h / 2, y + h});
            break;
        default:
            d.Add("diamond", {x, y, x + w / 2, y - h / 2, x + w, y, x + w / 2, y + h / 2});
            break;
        }
    }
    return d;
}

TEST(AttachmentPruning, EqualsComparingEveryPair)
{
    // The fixed seed repeats the same diagrams from run to run with one standard library; the
    // distributions may differ between libraries.
    std::mt19937 random(20261219);
    for (int round = 0; round < 60; ++round) {
        // Counts run from 4 to 23 and the reach is 10, 25, 40, 55 or 70. As 20 is a multiple of 5
        // and of 2, a given count comes up three times with the same reach and midpoint setting,
        // on newly drawn items.
        const Diagram d = CrowdedDiagram(random, 4 + round % 20);
        const double reach = 10.0 + round % 5 * 15.0;
        const bool midpoints = round % 2 == 0;
        EXPECT_EQ(Describe(d.Attach(reach, midpoints)), Describe(AttachComparingEveryPair(d, reach, midpoints)))
            << "round " << round;
    }
}

}  // namespace
