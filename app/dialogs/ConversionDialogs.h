#pragma once

#include "app/dialogs/ConversionSettingsDialogs.h"
#include "app/document/DocumentPeers.h"
#include "app/views/InkViewPeers.h"

// The two conversion dialogs the ink view keeps for its lifetime, as the view
// and the document ask for them; the global one is also the conversion's
// settings source.
class ConversionDialogs final : public InkViewDialogs, public ConversionDialogsSetup {
public:
    ConversionDialogs(QWidget* parent, SettingsStore& settings, UserPrompts& prompts,
                      LanguageInstalledTest isLanguageInstalled);

    // The window the dialogs open over (null: none). They stay owned here, so
    // the parent must be reset before it goes.
    void SetParentWindow(QWidget* parent);

    ConversionSettingsDialog& Global() { return global_; }
    AreaSettingsDialog& Area() { return area_; }

    QDialog& AreaDialog() override { return area_; }
    void SetAreaDialogFrom(const AreaSettings& settings) override { area_.SetFromArea(settings); }
    AreaSettings AreaDialogSettings() const override { return area_.GetSettings(); }
    QDialog& ConversionDialog() override { return global_; }
    void SetConversionPages(int currentPage, int pageCount) override { global_.SetPages(currentPage, pageCount); }

    void PrepareForLoadedDocument(int currentPage, int pageCount, int languageIndex) override;

    // Command 32909: the global dialog, modally; what it chose stays in it.
    void RunGlobalSettings(UserPrompts& prompts, int currentPage, int pageCount);

private:
    ConversionSettingsDialog global_;
    AreaSettingsDialog area_;
};
