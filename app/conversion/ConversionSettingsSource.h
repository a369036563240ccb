#pragma once

#include <vector>

#include <QString>

#include "ink/AreaSettings.h"

// What a conversion asks of the global conversion settings dialog, in the
// order of use.
class ConversionSettingsSource {
public:
    virtual ~ConversionSettingsSource() = default;
    virtual void SetPages(int currentPage, int pageCount) = 0;
    // False when the user cancelled; true without showing anything when the
    // dialog is not wanted before each conversion.
    virtual bool RunIfWanted() = 0;
    // False when the active trained profile of the chosen language is missing.
    virtual bool IsActiveProfileUsable() const = 0;
    virtual QString LanguageName() const = 0;
    virtual QString ActiveProfileName() const = 0;
    // The chosen language goes back to the default profile.
    virtual void ForgetActiveProfile() = 0;
    virtual AreaSettings GetSettings() const = 0;
    // The 1-based page numbers to convert, ascending, without duplicates.
    virtual std::vector<int> GetPageList() const = 0;
};
