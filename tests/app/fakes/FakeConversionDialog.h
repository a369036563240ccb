/*
 * Answers a conversion's questions from public fields and notes what it was told, without showing
 * a dialog. Forgetting the profile sets only its own flag; profileUsable stays as the test left
 * it.
 */
#pragma once

#include <utility>
#include <vector>

#include <QString>

#include "app/conversion/ConversionSettingsSource.h"

// The global conversion dialog as the conversion asks it: answers set by the test.
class FakeConversionDialog final : public ConversionSettingsSource {
public:
    void SetPages(int currentPage, int pageCount) override { pages = {currentPage, pageCount}; }
    bool RunIfWanted() override
    {
        // Counted also when the answer is false, so a declined dialog differs from one never asked
        // for.
        ++runs;
        return run;
    }
    bool IsActiveProfileUsable() const override { return profileUsable; }
    QString LanguageName() const override { return QStringLiteral("English"); }
    QString ActiveProfileName() const override { return QStringLiteral("Mine"); }
    void ForgetActiveProfile() override { profileForgotten = true; }
    AreaSettings GetSettings() const override { return settings; }
    std::vector<int> GetPageList() const override { return pageList; }

    // Stays at -1 until SetPages is called.
    std::pair<int, int> pages{-1, -1};
    bool run = true;
    int runs = 0;
    bool profileUsable = true;
    bool profileForgotten = false;
    AreaSettings settings{0, 0, 2};
    std::vector<int> pageList;
};
