/*
 * Checks written RTF by running LibreOffice on it and comparing the text, pages and pixels that
 * come out. SendText and SendDrawings fill two files in a scratch folder before each test; one
 * test converts them to plain text, the other to PDF, which the poppler tools then measure and
 * turn into a picture. An expected shape pairs the call that draws it with a sampled outline in
 * page units, so the same list first writes the document and later judges the picture. The pixel
 * helpers rely on the grid: a shape is judged by the ink in its own cell.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "export/RtfWriter.h"
#include "support/LibreOffice.h"
#include "support/OutsideProgram.h"
#include "support/PngImage.h"

// Our documents as LibreOffice reads them: the text it extracts, the pages it
// lays out and the pixels it draws. These run a real word processor and carry
// their own CTest label.

namespace {

constexpr double kA4Width = 2100;  // page units, 0.1 mm
constexpr double kA4Height = 2970;
// An inch has 254 units, so the page width comes to 2100 * 72 / 254 = 595.3 points in the PDF.
constexpr double kPointsPerUnit = 72.0 / 254;
constexpr int kDpi = 50;
// One pixel spans 5.08 units, so the two-pixel reach of InkNear forgives about 10 units, or 1 mm.
constexpr double kPixelsPerUnit = kDpi / 254.0;

struct Spot {
    double x;
    double y;
};

using Operations = std::function<void(DocumentWriter&)>;

// Returns void because the fatal assertion at its end needs that. Such a failure leaves this
// function but does not by itself stop the caller.
void WriteDocument(const std::filesystem::path& path, const Operations& send)
{
    std::ofstream out(path, std::ios::binary);
    {
        // The block destroys the writer before the stream is checked, so the check also covers
        // what is written on destruction.
        RtfWriter writer(out);
        writer.SetPageSize(kA4Width, kA4Height);
        send(writer);
    }
    ASSERT_TRUE(out.good()) << path;
}

// A file that cannot be opened gives an empty string, which then fails the comparison or search in
// the caller.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// --- the text document -------------------------------------------------------

void SendText(DocumentWriter& w)
{
    w.BeginParagraph(1);
    // Mixes an accented Latin letter, a Korean syllable, a character that takes two UTF-16 units,
    // and the braces and backslash that have a meaning in RTF syntax. TextOfOurDocuments expects
    // them back unchanged.
    w.WriteText(u"Body text caf\u00e9 \uac00 \U0001F600 {braces} \\ end\n");
    w.SetBold(true);
    w.SetTextColor(0xff0000);
    w.WriteText(u"Second paragraph\n");
    w.SetBold(false);
    w.SetTextColor(0);
    // The row starts at (200, 600) and is 800 - 600 = 200 units high. Each cell is given the row's
    // left edge and its own right edge as page positions, so the cells span 200 to 700 and 700 to
    // 1200.
    w.BeginTableRow(200, 600, 600, 800);
    for (const auto& [right, text] : {std::pair{700.0, u"cell one"}, std::pair{1200.0, u"cell two"}}) {
        w.AddTableCell(200, right);
        w.BeginParagraph(0);
        w.WriteText(text);
        w.EndParagraph();
        w.EndTableCell();
    }
    w.EndTableRow();
    w.BeginParagraph(1);
    w.WriteText(u"After the table\n");
    // This break is the reason text.pdf must have two pages.
    w.NewPage();
    w.BeginParagraph(1);
    w.WriteText(u"Page two\n");
}

// --- the drawing document ----------------------------------------------------

// A shape and the outline LibreOffice should draw for it, in page units.
struct Drawn {
    const char* name;
    Operations send;
    std::vector<Spot> outline;
    // Share of the outline that must have ink within two pixels.
    double leastCoverage = 0.9;
};

// Places 40 samples on each side whatever its length, so in Coverage a short side counts as much
// as a long one. A side leaves out its far corner, which the next side begins with; the last
// corner of an open outline is therefore not sampled. An open outline needs at least one corner,
// as its side count is the size minus one.
std::vector<Spot> Polygon(std::vector<Spot> corners, bool closed = true)
{
    std::vector<Spot> samples;
    const std::size_t sides = closed ? corners.size() : corners.size() - 1;
    for (std::size_t i = 0; i < sides; ++i) {
        const Spot from = corners[i];
        // The remainder leads the closing side back to the start: with four corners, side 3 runs
        // from corner 3 to corner 0.
        const Spot to = corners[(i + 1) % corners.size()];
        for (int k = 0; k < 40; ++k) {
            const double t = k / 40.0;
            samples.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
    }
    return samples;
}

// Samples 161 spots, both ends included. The y axis points down, so growing angles run clockwise
// on the page: kArc, from 0 to pi about (1050, 2100) with half-axes 200 and 100, starts at (1250,
// 2100), passes (1050, 2200) and ends at (850, 2100).
std::vector<Spot> EllipseArc(double cx, double cy, double a, double b, double angle, double start, double end)
{
    std::vector<Spot> samples;
    for (int k = 0; k <= 160; ++k) {
        const double t = start + (end - start) * k / 160;
        // `start` and `end` are values of the ellipse's parameter, not polar angles: the half-axes
        // scale cosine and sine first, and `angle` turns the result.
        const double u = a * std::cos(t);
        const double v = b * std::sin(t);
        samples.push_back(
            {cx + u * std::cos(angle) - v * std::sin(angle), cy + u * std::sin(angle) + v * std::cos(angle)});
    }
    return samples;
}

// The corners of a width x height box turned clockwise about `pivot`, the
// box's own point at (pivotX, pivotY) from its top-left corner.
std::vector<Spot> TurnedBox(Spot pivot, double pivotX, double pivotY, double width, double height, double angle)
{
    std::vector<Spot> corners;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{width, 0.0}, std::pair{width, height},
                               std::pair{0.0, height}}) {
        const double u = x - pivotX;
        const double v = y - pivotY;
        corners.push_back(
            {pivot.x + u * std::cos(angle) - v * std::sin(angle), pivot.y + u * std::sin(angle) + v * std::cos(angle)});
    }
    return corners;
}

const double kPi = std::numbers::pi;

// Each shape sits alone in a cell of a 3 x 5 grid (700 x 594 units).
std::vector<Drawn> DrawnShapes()
{
    // Open at the top, between (1600, 1950) and (1900, 1950), where the rendering test looks for
    // stray ink. The sender below captures a copy, because this vector is gone once the function
    // returns.
    const std::vector<Spot> uShape = {{1600, 1950}, {1600, 2250}, {1900, 2250}, {1900, 1950}};
    return {
        {"rectangle", [](DocumentWriter& w) { w.WriteRectangle(150, 200, 550, 200, 550, 400, 150, 400); },
         Polygon({{150, 200}, {550, 200}, {550, 400}, {150, 400}})},
        {"rectangle turned by half a turn",
         [](DocumentWriter& w) { w.WriteRectangle(1250, 400, 850, 400, 850, 200, 1250, 200); },
         Polygon({{850, 200}, {1250, 200}, {1250, 400}, {850, 400}})},
        {"circle", [](DocumentWriter& w) { w.WriteCircle(1750, 300, 150); },
         EllipseArc(1750, 300, 150, 150, 0, 0, 2 * kPi)},
        {"ellipse", [](DocumentWriter& w) { w.WriteEllipse(350, 900, 200, 100, 0); },
         EllipseArc(350, 900, 200, 100, 0, 0, 2 * kPi)},
        {"diamond", [](DocumentWriter& w) { w.WriteDiamond(850, 900, 1050, 750, 1250, 900, 1050, 1050); },
         Polygon({{850, 900}, {1050, 750}, {1250, 900}, {1050, 1050}})},
        {"triangle", [](DocumentWriter& w) { w.WriteTriangle(1550, 1050, 1950, 1050, 1750, 750); },
         Polygon({{1550, 1050}, {1950, 1050}, {1750, 750}})},
        // LibreOffice slants the sides a little more than the offset gives (by
        // about 20 units here), so their ends stray from the corners.
        {"parallelogram", [](DocumentWriter& w) { w.WriteParallelogram(100, 1600, 500, 1600, 600, 1400, 200, 1400); },
         Polygon({{100, 1600}, {500, 1600}, {600, 1400}, {200, 1400}}), 0.85},
        {"line", [](DocumentWriter& w) { w.WriteLine(1950, 1350, 1550, 1650); },
         Polygon({{1950, 1350}, {1550, 1650}}, false)},
        {"red line",
         [](DocumentWriter& w) {
             w.SetLineColor(0xff0000);
             w.WriteLine(150, 1950, 550, 2250);
             // The line colour stays set in the writer, so it goes back to black before the shapes
             // that follow.
             w.SetLineColor(0);
         },
         Polygon({{150, 1950}, {550, 2250}}, false)},
        {"open freeform",
         [uShape](DocumentWriter& w) {
             // The box and the number of points are announced before the points, so both have to
             // agree with what the loop sends.
             w.BeginPolyline(1600, 1950, 1900, 2250, static_cast<int>(uShape.size()));
             for (const Spot& s : uShape) {
                 w.AddPolylinePoint(s.x, s.y);
             }
             w.EndPolyline();
         },
         Polygon(uShape, false)},
        {"rectangle with text",
         [](DocumentWriter& w) {
             // Shape text waits for the next shape, so it must be sent before the rectangle it
             // belongs to.
             w.BeginShapeText(0);
             w.WriteText(u"Inside");
             w.EndShapeText();
             w.WriteRectangle(850, 2550, 1250, 2550, 1250, 2850, 850, 2850);
         },
         Polygon({{850, 2550}, {1250, 2550}, {1250, 2850}, {850, 2850}})},
    };
}

// What LibreOffice 7.4 makes of our arcs and of turned shapes, pinned so that a
// change in the reader shows. It turns a shape about the top-left corner of its
// box, not about the centre, and takes a box whose sides were exchanged near a
// quarter turn as it stands.
const Drawn kArc = {"arc from 0 to pi", [](DocumentWriter& w) { w.WriteArc(1050, 2100, 200, 100, 0, 0, kPi); },
                    EllipseArc(1050, 2100, 200, 100, 0, 0, kPi)};
// The rectangle as requested, turned about its centre: the first corner lies (-200, -100) from
// there, and 0.4 radians carry it to about (1605, 2480). The outline in kTurnedRectangleShape
// instead keeps the unturned top-left corner (1550, 2550) in place.
const std::vector<Spot> kTurnedRectangle = TurnedBox({1750, 2650}, 200, 100, 400, 200, 0.4);
// Its outline here is the one LibreOffice 7.4 draws.
const Drawn kTurnedRectangleShape = {
    "rectangle turned by 0.4 rad",
    [](DocumentWriter& w) {
        const std::vector<Spot>& c = kTurnedRectangle;
        w.WriteRectangle(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
    },
    Polygon(TurnedBox({1750 - 200, 2650 - 100}, 0, 0, 400, 200, 0.4))};
// 0.8 radians is just beyond an eighth of a turn (0.785), and the writer exchanges the sides of
// the box there. The outline is the requested ellipse, which the rendering test expects the reader
// to miss.
const Drawn kExchangedEllipse = {"ellipse turned by 0.8 rad",
                                 [](DocumentWriter& w) { w.WriteEllipse(350, 2700, 200, 100, 0.8); },
                                 EllipseArc(350, 2700, 200, 100, 0.8, 0, 2 * kPi)};
// Inside the box of the rectangle with text, which keeps its cell free of other ink.
const Spot kPositioned = {900, 2700};

// Sends the shapes that must match their outlines, then the three whose differences are pinned.
// They all have to fit on one page, as the rendering test looks at a single picture.
void SendDrawings(DocumentWriter& w)
{
    for (const Drawn& shape : DrawnShapes()) {
        shape.send(w);
    }
    kArc.send(w);
    kTurnedRectangleShape.send(w);
    kExchangedEllipse.send(w);
    w.BeginPositionedParagraph(kPositioned.x, kPositioned.y);
    w.WriteText(u"Positioned\n");
    w.EndPositionedParagraph();
}

// --- looking at the pixels ---------------------------------------------------

bool Inked(const RgbImage& image, int x, int y)
{
    // Pixels off the picture count as blank, which lets InkNear probe around spots at the edge.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return false;
    }
    const std::uint8_t* p = image.Pixel(x, y);
    // The darkest channel decides, so pure red counts as ink although its red channel is full. A
    // white pixel with a quarter of black blended in comes to 191 and still counts.
    return std::min({p[0], p[1], p[2]}) < 192;
}

// The inked pixel nearest to a page spot within two pixels, if any.
std::optional<std::pair<int, int>> InkNear(const RgbImage& image, Spot spot, int reach = 2)
{
    // Rounds to the nearest pixel: the spot (1750, 300) gives 344.49 and 59.06, hence pixel (344,
    // 59).
    const int cx = static_cast<int>(std::lround(spot.x * kPixelsPerUnit));
    const int cy = static_cast<int>(std::lround(spot.y * kPixelsPerUnit));
    std::optional<std::pair<int, int>> best;
    int bestDistance = 1 << 30;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // The reach is counted along each axis, so the corners of the 5 x 5 square qualify
            // too. The strict comparison keeps the first of several equally near pixels, going row
            // by row from the top.
            if (Inked(image, cx + dx, cy + dy) && dx * dx + dy * dy < bestDistance) {
                best = std::pair{cx + dx, cy + dy};
                bestDistance = dx * dx + dy * dy;
            }
        }
    }
    return best;
}

// The share of samples with ink nearby, from 0 to 1. The outline must not be empty, or the
// division is 0 / 0. Ink elsewhere does not lower the result; InkOutsideBox looks for that.
double Coverage(const RgbImage& image, const std::vector<Spot>& outline)
{
    int inked = 0;
    for (const Spot& spot : outline) {
        inked += InkNear(image, spot).has_value() ? 1 : 0;
    }
    return static_cast<double>(inked) / static_cast<double>(outline.size());
}

// Inked pixels of a shape's grid cell that lie more than three pixels outside
// the box of its outline.
int InkOutsideBox(const RgbImage& image, const std::vector<Spot>& outline)
{
    // The limits start reversed and far out, so the first spot replaces all four.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const Spot& s : outline) {
        left = std::min(left, s.x);
        top = std::min(top, s.y);
        right = std::max(right, s.x);
        bottom = std::max(bottom, s.y);
    }
    const Spot centre = {(left + right) / 2, (top + bottom) / 2};
    // The centre of the box selects the cell, whose edges are cut to whole pixels. For the circle
    // at (1750, 300) the column starts at 1400 units, pixel 275, the row at 0, and the cell is 137
    // x 116 pixels.
    const int cellLeft = static_cast<int>(std::floor(centre.x / 700) * 700 * kPixelsPerUnit);
    const int cellTop = static_cast<int>(std::floor(centre.y / 594) * 594 * kPixelsPerUnit);
    const int cellWidth = static_cast<int>(700 * kPixelsPerUnit);
    const int cellHeight = static_cast<int>(594 * kPixelsPerUnit);
    int outside = 0;
    for (int y = cellTop + 1; y < cellTop + cellHeight - 1; ++y) {
        for (int x = cellLeft + 1; x < cellLeft + cellWidth - 1; ++x) {
            // The margin of three pixels, about 15 units, leaves room for the stroke, which has
            // ink on both sides of the outline.
            const bool nearBox = x >= left * kPixelsPerUnit - 3 && x <= right * kPixelsPerUnit + 3 &&
                                 y >= top * kPixelsPerUnit - 3 && y <= bottom * kPixelsPerUnit + 3;
            outside += Inked(image, x, y) && !nearBox ? 1 : 0;
        }
    }
    return outside;
}

// The direction of the longer axis of the ink in a grid cell, in radians
// clockwise from +x, in (-pi/2, pi/2].
double MajorAxisAngle(const RgbImage& image, Spot cellCentre)
{
    const int left = static_cast<int>(std::floor(cellCentre.x / 700) * 700 * kPixelsPerUnit);
    const int top = static_cast<int>(std::floor(cellCentre.y / 594) * 594 * kPixelsPerUnit);
    // Sums for the mean, the variances and the covariance of the ink positions. Without ink the
    // count stays 0 and the result is NaN, which EXPECT_NEAR rejects.
    double count = 0, sumX = 0, sumY = 0, sumXX = 0, sumYY = 0, sumXY = 0;
    for (int y = top + 1; y < top + static_cast<int>(594 * kPixelsPerUnit) - 1; ++y) {
        for (int x = left + 1; x < left + static_cast<int>(700 * kPixelsPerUnit) - 1; ++x) {
            if (Inked(image, x, y)) {
                count += 1;
                sumX += x;
                sumY += y;
                sumXX += double(x) * x;
                sumYY += double(y) * y;
                sumXY += double(x) * y;
            }
        }
    }
    const double meanX = sumX / count;
    const double meanY = sumY / count;
    const double xx = sumXX / count - meanX * meanX;
    const double yy = sumYY / count - meanY * meanY;
    const double xy = sumXY / count - meanX * meanY;
    // Direction of the widest spread; the halving undoes the doubled angle in the formula. Ink
    // along a diagonal falling to the right has equal variances and a positive covariance, so
    // atan2 gives pi / 2 and the result is pi / 4.
    return 0.5 * std::atan2(2 * xy, xx - yy);
}

// --- the reader's runs ------------------------------------------------------

class RealReader : public ::testing::Test {
protected:
    // GoogleTest skips the test body after a fatal failure here, also after one inside
    // WriteDocument. Each test has its own fixture and so writes both documents afresh.
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        WriteDocument(textDocument, SendText);
        WriteDocument(drawingDocument, SendDrawings);
    }

    // Reports trouble without stopping, as the fatal assertions cannot be used in a function that
    // returns a value. A missing program gives an empty run, and the caller's check of the output
    // then fails.
    ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments)
    {
        const auto path = FindOnPath(program);
        if (!path) {
            ADD_FAILURE() << program << " not found on PATH (Debian package poppler-utils)";
            return {};
        }
        ProgramRun run = RunProgram(*path, arguments, {}, std::chrono::seconds(60));
        EXPECT_TRUE(run.started && run.exitCode == 0) << Describe(program, run);
        return run;
    }

    // Must stay ahead of the two paths, because members are initialised in the order of
    // declaration and both paths are built from it.
    ScratchFolder folder;
    const std::filesystem::path textDocument = folder.Path() / "text.rtf";
    const std::filesystem::path drawingDocument = folder.Path() / "drawing.rtf";
};

// Reduces the converter's output to what the test compares: "cell one\r\n\r\ncell two" becomes the
// two lines "cell one" and "cell two". A UTF-8 byte order mark at the start is dropped, or it
// would stick to the first line.
std::vector<std::string> NonEmptyLines(std::string text)
{
    if (text.rfind("\xef\xbb\xbf", 0) == 0) {
        text.erase(0, 3);
    }
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Comes before the test for emptiness, as a blank line ending in CR LF still holds the CR
        // here.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST_F(RealReader, TextOfOurDocuments)
{
    const Conversion conversion = ConvertWithLibreOffice({textDocument, drawingDocument}, "txt", folder.Path());
    ASSERT_TRUE(conversion.ok) << conversion.message;
    const std::vector<std::string> expected = {
        "Body text caf\u00e9 \uac00 \U0001F600 {braces} \\ end",
        "Second paragraph",
        "cell one",
        "cell two",
        "After the table",
        "Page two",
    };
    EXPECT_EQ(NonEmptyLines(ReadAll(folder.Path() / "text.txt")), expected);
}

// Goes from coarse to fine: page count and size, then word positions, then pixels. The fatal
// checks guard the steps that need a match or a picture to go on.
TEST_F(RealReader, RenderingOfOurDocuments)
{
    const Conversion conversion = ConvertWithLibreOffice({textDocument, drawingDocument}, "pdf", folder.Path());
    ASSERT_TRUE(conversion.ok) << conversion.message;

    // Pages and their size.
    for (const auto& [name, pages] : {std::pair{"text.pdf", 2}, std::pair{"drawing.pdf", 1}}) {
        // One page for the drawings also shows that no shape pushed the layout onto a second page.
        const ProgramRun info = Run("pdfinfo", {(folder.Path() / name).string()});
        std::smatch match;
        ASSERT_TRUE(std::regex_search(info.output, match, std::regex(R"(Pages:\s+(\d+))"))) << info.output;
        EXPECT_EQ(std::stoi(match[1]), pages) << name;
        ASSERT_TRUE(std::regex_search(info.output, match, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")))
            << info.output;
        EXPECT_NEAR(std::stod(match[1]), kA4Width * kPointsPerUnit, 1.0) << name;
        EXPECT_NEAR(std::stod(match[2]), kA4Height * kPointsPerUnit, 1.0) << name;
    }

    // Word positions.
    const std::filesystem::path words = folder.Path() / "words.html";
    Run("pdftotext", {"-bbox", (folder.Path() / "drawing.pdf").string(), words.string()});
    const std::string html = ReadAll(words);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(html, match,
                                  std::regex(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>Positioned</word>)re")))
        << html;
    // pdftotext measures in points from the top-left corner of the page, so (900, 2700) is
    // expected at about (255.1, 765.4).
    EXPECT_NEAR(std::stod(match[1]), kPositioned.x * kPointsPerUnit, 1.0);
    EXPECT_NEAR(std::stod(match[2]), kPositioned.y * kPointsPerUnit, 1.0);
    EXPECT_NE(html.find(">Inside</word>"), std::string::npos) << "the shape's text";

    // Pixels.
    Run("pdftoppm", {"-png", "-r", std::to_string(kDpi), (folder.Path() / "drawing.pdf").string(),
                     (folder.Path() / "drawing").string()});
    // pdftoppm adds the page number to the name it is given, hence the "-1".
    const std::optional<RgbImage> image = ReadPng(folder.Path() / "drawing-1.png");
    ASSERT_TRUE(image.has_value()) << "pdftoppm's picture";
    for (const Drawn& shape : DrawnShapes()) {
        // The two checks complement each other: the first finds missing parts of the outline, the
        // second ink where none belongs.
        EXPECT_GE(Coverage(*image, shape.outline), shape.leastCoverage) << shape.name;
        EXPECT_EQ(InkOutsideBox(*image, shape.outline), 0) << shape.name;
    }

    // The open freeform stays open: nothing on the chord between its ends.
    for (int k = 4; k <= 16; ++k) {
        // Probes from x = 1660 to 1840 in steps of 15 units. The ends stay 60 units, almost 12
        // pixels, away from the upright sides, so their ink is out of reach.
        const Spot onChord = {1600 + 300.0 * k / 20, 1950};
        EXPECT_FALSE(InkNear(*image, onChord, 1).has_value()) << "chord of the open freeform at " << onChord.x;
    }

    // The red line is red.
    int red = 0;
    const std::vector<Spot> redLine = Polygon({{150, 1950}, {550, 2250}}, false);
    for (const Spot& spot : redLine) {
        const auto ink = InkNear(*image, spot);
        const std::uint8_t* p = ink ? image->Pixel(ink->first, ink->second) : nullptr;
        // A sample without ink nearby counts as not red. Of the 40 samples 32 have to be red,
        // which tolerates some pale pixels at the edges of the stroke.
        red += p != nullptr && p[0] > 150 && p[1] < 120 && p[2] < 120 ? 1 : 0;
    }
    EXPECT_GE(red, static_cast<int>(redLine.size() * 0.8));

    // LibreOffice 7.4 does not draw an arc shape along its arc, but stays in its box.
    EXPECT_LT(Coverage(*image, kArc.outline), 0.5) << kArc.name << " is drawn along its arc now";
    EXPECT_EQ(InkOutsideBox(*image, kArc.outline), 0) << kArc.name;
    // Turned shapes, as LibreOffice 7.4 places them.
    EXPECT_GE(Coverage(*image, kTurnedRectangleShape.outline), 0.9) << kTurnedRectangleShape.name;
    // Here the requested outline must be missed: this check and the next fail once the reader
    // turns shapes as asked, a sign that the pinned outlines need another look.
    EXPECT_LT(Coverage(*image, Polygon(kTurnedRectangle)), 0.5) << kTurnedRectangleShape.name << " is drawn right now";
    EXPECT_LT(Coverage(*image, kExchangedEllipse.outline), 0.5) << kExchangedEllipse.name << " is drawn right now";
    // With its sides exchanged the box is taller than wide, so the long axis starts upright and
    // 0.8 radians bring it to pi / 2 + 0.8. An axis repeats after half a turn, which makes that
    // 0.8 - pi / 2 = -0.77.
    EXPECT_NEAR(MajorAxisAngle(*image, {350, 2700}), 0.8 - kPi / 2, 0.1) << kExchangedEllipse.name;
}

}  // namespace
