/*
 * Walks the records of a pen recording and builds pages of smoothed strokes. ReadEliFile converts
 * each position record to page coordinates and feeds those on the page to one shared
 * EliCurveBuilder. A pen up calls EndStroke, which moves the collected positions to the current
 * page as a stroke and empties the builder for the next one. The collection is replaced only when
 * the stream has reached its end and at least one stroke was closed.
 */
#include "ink/formats/EliReader.h"

#include <cmath>
#include <memory>
#include <vector>

#include "ink/NumericConversions.h"
#include "ink/PageCollection.h"
#include "ink/formats/BinaryFields.h"
#include "ink/formats/EliCurveBuilder.h"

namespace {

constexpr int kReadings = 0x41;
constexpr int kPosition = 0x61;
constexpr int kPenUp = 0xF1;
constexpr int kPageBreak = 0x80;
constexpr double kPageWidth = 2100.0;
constexpr double kPageHeight = 2970.0;
constexpr double kMillimetresPerReading = 0.1694915254237288;

// The record length counts its two header bytes; large records count in
// units of 6 or 36 bytes.
int RecordLength(int code)
{
    if (code < 64) {
        return code;
    }
    if (code < 128) {
        return (code & 0x3f) * 6;
    }
    return (code & 0x7f) * 36;
}

// The pen's position from its distances to the two receivers. The squares
// reach about 4.1e9, so they are formed in double.
Point2d FromReadings(std::uint16_t first, std::uint16_t second)
{
    const double a = static_cast<double>(first) - 1600.0;
    const double b = static_cast<double>(second) - 1600.0;
    // The receivers lie 3200 apart, so the difference of the squares is 6400 times the offset d
    // from their midpoint. Readings of 3600 each give a = b = 2000, d = 0 and root 1200, hence the
    // position (1050, 153.4).
    const double d = (a * a - b * b) * 0.00015625;
    const double e = d + 1600.0;
    const double square = a * a - e * e;
    // Distances that cannot meet give a negative square. A root of 0 puts y at -50, so OnPage then
    // drops the position.
    const double root = square < 0.0 ? 0.0 : std::sqrt(square);
    return Point2d(d * kMillimetresPerReading + 1050.0, root * kMillimetresPerReading - 50.0);
}

bool OnPage(const Point2d& position)
{
    return position.x >= 0.0 && position.x <= kPageWidth && position.y >= 0.0 && position.y <= kPageHeight;
}

void EndStroke(EliCurveBuilder& builder, InkPage& page)
{
    if (builder.PositionCount() == 0) {
        return;
    }
    InkStroke stroke;
    // Short stretches, and those the spline cannot fit, keep their positions unsmoothed, so a dot
    // still becomes a stroke.
    if (builder.PositionCount() < 4 || !builder.Flatten(stroke)) {
        stroke.path.points.clear();
        for (std::size_t index = 0; index < builder.PositionCount(); ++index) {
            stroke.path.points.push_back(
                Point{SaturatingToInt(builder.Xs()[index]), SaturatingToInt(builder.Ys()[index])});
        }
    }
    page.strokes.strokes.push_back(std::move(stroke));
    builder.Clear();
}

}  // namespace

bool ReadEliFile(PageCollection& collection, std::istream& in)
{
    EliCurveBuilder builder;
    builder.SetSmoothing(16.0);
    builder.SetTolerance(1.0);
    std::vector<std::unique_ptr<InkPage>> pages;
    pages.push_back(collection.NewPage());
    bool anyStroke = false;
    for (;;) {
        const int type = ReadByte(in);
        const int code = ReadByte(in);
        if (!in.good()) {
            break;
        }
        const int length = RecordLength(code);
        // Lengths below 2 count as no payload; a negative number would become a huge skip in the
        // unsigned cast below.
        const int payload = length < 2 ? 0 : length - 2;
        if (type == kReadings && length == 6) {
            const std::uint16_t first = ReadUInt16BE(in);
            const std::uint16_t second = ReadUInt16BE(in);
            const Point2d position = FromReadings(first, second);
            // A position off the page is left out without ending the stroke, so its neighbours are
            // joined. The stream test keeps values from a cut record out.
            if (in.good() && OnPage(position)) {
                builder.AddPoint(position.x, position.y);
            }
        } else if (type == kPosition && length == 6) {
            const std::int16_t u = ReadInt16BE(in);
            const std::int16_t v = ReadInt16BE(in);
            const Point2d position(u * 0.09621212121212121 + 1030.0, v * 0.19242424242424241 + 150.0);
            // A record with both values 0 is not taken as a position, although it would land on
            // the page at (1030, 150).
            if (in.good() && (u != 0 || v != 0) && OnPage(position)) {
                builder.AddPoint(position.x, position.y);
            }
        } else if (type == kPenUp && length == 3) {
            const int mark = ReadByte(in);
            if (!in.good()) {
                break;
            }
            if (builder.PositionCount() > 0) {
                EndStroke(builder, *pages.back());
                anyStroke = true;
            }
            // Repeated page breaks add no blank pages between strokes, because a new page is
            // started only after one that has strokes.
            if (mark == kPageBreak && !pages.back()->strokes.IsEmpty()) {
                pages.push_back(collection.NewPage());
            }
        } else {
            SkipBytes(in, static_cast<std::uint64_t>(payload));
        }
    }
    // Reading stops at the end of the file or at a record cut short by it; any
    // other stop is a read error. Positions not closed by a pen up are dropped.
    if (in.bad() || !in.eof() || !anyStroke) {
        in.setstate(std::ios::failbit);
        return false;
    }
    collection.ReplacePages(std::move(pages));
    collection.SetPageSize(PageCollection::kDefaultWidth, PageCollection::kDefaultHeight);
    collection.SetPaperStyle(3);
    collection.SetLanguageIndex(PageCollection::kNoLanguage);
    return true;
}
