#pragma once

#include <istream>
#include <ostream>

#include "ink/AreaSettings.h"
#include "ink/Geometry.h"

class Canvas;
struct InkStroke;

// One conversion area: a rectangle of the page, kept as the caller made it
// (edges inclusive), with its own settings.
struct PageArea {
    IntRect rect;
    AreaSettings settings;

    PageArea() = default;
    PageArea(const IntRect& areaRect, const AreaSettings& areaSettings) : rect(areaRect), settings(areaSettings) {}

    // Swaps the settings with the caller's, so an undoable settings change keeps
    // the other triple and exchanges again to undo or redo.
    void ExchangeSettings(AreaSettings& other);
    AreaSettings EffectiveSettings(const LanguageInstalledTest& isLanguageInstalled) const
    {
        return settings.Effective(isLanguageInstalled);
    }

    // The stroke's point box (pen size not included) lies inside the rectangle.
    bool ContainsStroke(const InkStroke& stroke) const;

    // The frame in the mode's colour with the settings' description at its
    // top-left corner; the caller sets the dash, font and alignments.
    void Draw(Canvas& canvas) const;

    // Text form: "left top right bottom " and the settings' line. A failed read
    // sets the fail state and leaves the area unchanged.
    void Read(std::istream& in);
    void Write(std::ostream& out) const;

    friend bool operator==(const PageArea&, const PageArea&) = default;
};
