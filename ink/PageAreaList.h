#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "ink/AreaSettings.h"
#include "ink/Geometry.h"
#include "ink/PageArea.h"

class Canvas;
struct InkStroke;
struct StrokeList;

// A page (InkPage) or anything else that holds its ink as `strokes`.
template <class Page>
concept PageWithStrokes = requires(const Page& page) {
    { page.strokes } -> std::convertible_to<const StrokeList&>;
};

// The conversion areas of one page in the order the user made them. Later areas
// lie above earlier ones: every search runs from the last area to the first.
class PageAreaList {
public:
    std::size_t Count() const { return areas_.size(); }
    bool IsEmpty() const { return areas_.empty(); }
    const std::vector<PageArea>& Areas() const { return areas_; }

    // Indexes must be valid.
    const PageArea& GetArea(std::size_t index) const { return areas_[index]; }
    PageArea& GetArea(std::size_t index) { return areas_[index]; }
    void AddArea(const PageArea& area) { areas_.push_back(area); }
    // 0 to Count (); Count appends.
    void InsertArea(std::size_t index, const PageArea& area);
    void RemoveArea(std::size_t index);
    void RemoveLastArea() { areas_.pop_back(); }

    void Swap(PageAreaList& other) noexcept { areas_.swap(other.areas_); }
    // Turns every rectangle within a page of the given size; settings stay.
    void Rotate(std::int32_t width, std::int32_t height, int angle);

    // The last area containing the point (edges included), -1 when none.
    int FindAreaAt(const Point& point) const;
    // The last area containing the box (a stroke's point box), -1 when none.
    int FindAreaOfStroke(const IntRect& box) const;

    // The stroke's stored settings (its area's, else the global ones) and the
    // settings the conversion uses for it (see AreaSettings::Effective; the global
    // settings are the caller's own and pass unchanged).
    const AreaSettings& SettingsOfStroke(const InkStroke& stroke, const AreaSettings& globalSettings) const;
    AreaSettings EffectiveSettingsOfStroke(const InkStroke& stroke, const AreaSettings& globalSettings,
                                           const LanguageInstalledTest& isLanguageInstalled) const;

    // Whether some stroke, translucent ones included, falls under the effective
    // mode 8 (formatted text), or under a mode other than 5 and 8 (one the page
    // recognition converts).
    bool HasFormattedTextStrokes(const StrokeList& strokes, const AreaSettings& globalSettings,
                                 const LanguageInstalledTest& isLanguageInstalled) const;
    bool HasStrokesToConvert(const StrokeList& strokes, const AreaSettings& globalSettings,
                             const LanguageInstalledTest& isLanguageInstalled) const;
    template <PageWithStrokes Page>
    bool HasFormattedTextStrokes(const Page& page, const AreaSettings& globalSettings,
                                 const LanguageInstalledTest& isLanguageInstalled) const
    {
        return HasFormattedTextStrokes(page.strokes, globalSettings, isLanguageInstalled);
    }
    template <PageWithStrokes Page>
    bool HasStrokesToConvert(const Page& page, const AreaSettings& globalSettings,
                             const LanguageInstalledTest& isLanguageInstalled) const
    {
        return HasStrokesToConvert(page.strokes, globalSettings, isLanguageInstalled);
    }

    // Every area's dashed frame and label, then every stroke in the colour of the
    // mode of its area (its own pen colour outside areas). The areas show the
    // settings the user made.
    void Draw(Canvas& canvas, const StrokeList& strokes) const;
    template <PageWithStrokes Page>
    void Draw(Canvas& canvas, const Page& page) const
    {
        Draw(canvas, page.strokes);
    }

    // Text form: a settings line (always "0 0", ignored on reading), the area
    // count on its own line, then one line per area. A failed read sets the fail
    // state and leaves the list unchanged.
    void Read(std::istream& in);
    void Write(std::ostream& out) const;

    friend bool operator==(const PageAreaList&, const PageAreaList&) = default;

private:
    // The effective mode of each area, found once per query (the installed test
    // may look at the disk).
    std::vector<std::int32_t> EffectiveModes(const LanguageInstalledTest& isLanguageInstalled) const;
    bool AnyStrokeMode(const StrokeList& strokes, const AreaSettings& globalSettings,
                       const LanguageInstalledTest& isLanguageInstalled, bool (*wanted)(std::int32_t mode)) const;

    std::vector<PageArea> areas_;
};
