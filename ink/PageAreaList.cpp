/*
 * Keeps the areas in a vector and works out which of them a point or a stroke falls in, which
 * settings follow, and how the page looks with its areas. A stroke is matched by the box of its
 * points, so one that sticks out of every area counts as lying outside them and gets the global
 * settings. The searches give an index or -1, which callers test before they cast it to an
 * unsigned type. The mode queries share one loop over the strokes and differ only in the predicate
 * they pass.
 */
#include "ink/PageAreaList.h"

#include "ink/Canvas.h"
#include "ink/InkStroke.h"
#include "ink/StrokeList.h"
#include "ink/text/NumberText.h"

void PageAreaList::InsertArea(std::size_t index, const PageArea& area)
{
    areas_.insert(areas_.begin() + static_cast<std::ptrdiff_t>(index), area);
}

void PageAreaList::RemoveArea(std::size_t index)
{
    // The index must be below Count(), since erasing at the end is undefined. Later areas move
    // down by one, so indexes found earlier may be stale.
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(index));
}

void PageAreaList::Rotate(std::int32_t width, std::int32_t height, int angle)
{
    for (PageArea& area : areas_) {
        area.rect.Rotate(width, height, angle);
    }
}

int PageAreaList::FindAreaAt(const Point& point) const
{
    // The test looks at the index before lowering it, so the unsigned value is never used below
    // zero: three areas are visited as 2, 1, 0, and an empty list skips the body.
    for (std::size_t index = areas_.size(); index-- > 0;) {
        if (areas_[index].rect.ContainsPoint(point)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

int PageAreaList::FindAreaOfStroke(const IntRect& box) const
{
    // When overlapping areas both hold the box, the one with the higher index wins.
    for (std::size_t index = areas_.size(); index-- > 0;) {
        if (areas_[index].rect.ContainsRect(box)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// The result refers to the caller's globalSettings or to an element of the list, so it is valid
// only while that object lives and the list is not changed.
const AreaSettings& PageAreaList::SettingsOfStroke(const InkStroke& stroke, const AreaSettings& globalSettings) const
{
    const int index = FindAreaOfStroke(stroke.path.BoundingBox());
    return index < 0 ? globalSettings : areas_[static_cast<std::size_t>(index)].settings;
}

AreaSettings PageAreaList::EffectiveSettingsOfStroke(const InkStroke& stroke, const AreaSettings& globalSettings,
                                                     const LanguageInstalledTest& isLanguageInstalled) const
{
    const int index = FindAreaOfStroke(stroke.path.BoundingBox());
    return index < 0 ? globalSettings
                     : areas_[static_cast<std::size_t>(index)].EffectiveSettings(isLanguageInstalled);
}

std::vector<std::int32_t> PageAreaList::EffectiveModes(const LanguageInstalledTest& isLanguageInstalled) const
{
    std::vector<std::int32_t> modes;
    modes.reserve(areas_.size());
    for (const PageArea& area : areas_) {
        modes.push_back(area.EffectiveSettings(isLanguageInstalled).mode);
    }
    return modes;
}

bool PageAreaList::AnyStrokeMode(const StrokeList& strokes, const AreaSettings& globalSettings,
                                 const LanguageInstalledTest& isLanguageInstalled,
                                 bool (*wanted)(std::int32_t mode)) const
{
    // Entry i belongs to area i, so an index from the search fits both vectors. The installed test
    // thus runs per area and not per stroke.
    const std::vector<std::int32_t> modes = EffectiveModes(isLanguageInstalled);
    for (const InkStroke& stroke : strokes.strokes) {
        const int index = FindAreaOfStroke(stroke.path.BoundingBox());
        if (wanted(index < 0 ? globalSettings.mode : modes[static_cast<std::size_t>(index)])) {
            return true;
        }
    }
    // Also the answer for a page without strokes, whatever its areas are set to.
    return false;
}

bool PageAreaList::HasFormattedTextStrokes(const StrokeList& strokes, const AreaSettings& globalSettings,
                                           const LanguageInstalledTest& isLanguageInstalled) const
{
    return AnyStrokeMode(strokes, globalSettings, isLanguageInstalled,
                         [](std::int32_t mode) { return mode == AreaSettings::kFormattedTextMode; });
}

bool PageAreaList::HasStrokesToConvert(const StrokeList& strokes, const AreaSettings& globalSettings,
                                       const LanguageInstalledTest& isLanguageInstalled) const
{
    return AnyStrokeMode(strokes, globalSettings, isLanguageInstalled, [](std::int32_t mode) {
        return mode != AreaSettings::kIgnoreMode && mode != AreaSettings::kFormattedTextMode;
    });
}

void PageAreaList::Draw(Canvas& canvas, const StrokeList& strokes) const
{
    canvas.SetDashed(true);
    canvas.SetPenSize(1.0f, 1.0f);
    canvas.SetTextAlign(0);
    canvas.SetTextLineAlign(2);
    canvas.SetFontSize(50.0f);
    canvas.SetFontStyle(0);
    for (const PageArea& area : areas_) {
        area.Draw(canvas);
    }
    // Dashing ends before the ink, or the strokes would be drawn dashed like the frames.
    canvas.SetDashed(false);
    for (const InkStroke& stroke : strokes.strokes) {
        const int index = FindAreaOfStroke(stroke.path.BoundingBox());
        // Only the colour depends on the area; the size set next is the stroke's own.
        canvas.SetPenColor(index < 0 ? stroke.pen.colour : areas_[static_cast<std::size_t>(index)].settings.Colour());
        canvas.SetPenSize(stroke.pen.width, stroke.pen.height);
        stroke.path.Draw(canvas);
    }
}

void PageAreaList::Read(std::istream& in)
{
    // The values are dropped, but the line must be consumed so that the stream stands at the
    // count.
    AreaSettings ignoredSettingsLine;
    ignoredSettingsLine.Read(in);
    const std::optional<std::int32_t> count = ReadCount(in, 0);
    if (!count || !in.good()) {
        return;
    }
    // One by one: the count is the file's word, not a size to trust.
    std::vector<PageArea> read;
    // With a count of 3 and a damaged second area, the loop stops holding one area, and the test
    // after it discards that one too.
    for (std::int32_t index = 0; index < *count && in.good(); ++index) {
        PageArea area;
        area.Read(in);
        if (in.good()) {
            read.push_back(area);
        }
    }
    // A count of 0 also gets here and empties the list.
    if (in.good()) {
        areas_.swap(read);
    }
}

void PageAreaList::Write(std::ostream& out) const
{
    // Fills the place that Read skips; without it the count would be taken for settings.
    AreaSettings().Write(out);
    WriteInteger(out, static_cast<std::int64_t>(areas_.size()));
    out << '\n';
    for (const PageArea& area : areas_) {
        area.Write(out);
    }
}
