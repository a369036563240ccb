#pragma once

#include <vector>

#include <QString>

#include "app/conversion/ConversionChoices.h"
#include "app/conversion/ConversionSettingsSource.h"
#include "app/dialogs/ExchangeDialog.h"
#include "ink/AreaSettings.h"

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class SettingsStore;
class UserPrompts;

// What both conversion dialogs choose: the mode choice with its content kinds,
// the language and the writing style, with the same enabling rules. Object
// names: "formattedText", "graphicsAndText", "ignore", "kindText",
// "kindShapes", "kindDrawings", "style0".."style2", "stylePicture" (the
// styles' picture beside their radios), "languages", "profiles".
class ConversionChoiceDialog : public ExchangeDialog {
public:
    // True and kept when the index names an installed language.
    bool SetLanguage(int index);
    int Language() const { return language_; }
    AreaSettings GetSettings() const;

protected:
    ConversionChoiceDialog(QWidget* parent, LanguageInstalledTest isLanguageInstalled);

    void AddChoiceControls(QBoxLayout& layout);
    void ChoiceToControls();
    void ChoiceFromControls();
    void ApplyEnablingRules();
    // The first installed language when neither the given one nor Korean is.
    void SettleLanguage();

    LanguageInstalledTest isLanguageInstalled_;
    ModeChoice mode_;
    int style_ = 2;
    int language_ = 14;

private:
    void OnModeChosen(int choice);
    void OnLanguageSelected();

    QButtonGroup* modes_ = nullptr;
    QCheckBox* kinds_[3] = {};
    QButtonGroup* styles_ = nullptr;
    QListWidget* languages_ = nullptr;
    QPushButton* profiles_ = nullptr;
};

// "전체 변환 설정": the global settings and the pages of a conversion, kept in
// section "Settings". Object names besides the choice's: "currentPage",
// "allPages", "pageList", "pageListText", "notForAreasIcon", "showDialog".
class ConversionSettingsDialog final : public ConversionChoiceDialog, public ConversionSettingsSource {
public:
    ConversionSettingsDialog(QWidget* parent, SettingsStore& settings, UserPrompts& prompts,
                             LanguageInstalledTest isLanguageInstalled);
    ~ConversionSettingsDialog() override;

    void SetPageScope(PageScope scope) { scope_ = scope; }
    PageScope Scope() const { return scope_; }
    void SaveSettings();

    void SetPages(int currentPage, int pageCount) override;
    bool RunIfWanted() override;
    bool IsActiveProfileUsable() const override;
    QString LanguageName() const override;
    QString ActiveProfileName() const override;
    void ForgetActiveProfile() override;
    AreaSettings GetSettings() const override { return ConversionChoiceDialog::GetSettings(); }
    std::vector<int> GetPageList() const override;

    void reject() override;

protected:
    void ToControls() override;
    bool FromControls() override;

private:
    SettingsStore& settings_;
    UserPrompts& prompts_;
    PageScope scope_ = PageScope::All;
    QString pageList_;
    bool showDialog_ = true;
    int currentPage_ = 0;
    int pageCount_ = 1;

    QRadioButton* scopes_[3] = {};
    QLineEdit* pageListText_ = nullptr;
    QCheckBox* showDialogBox_ = nullptr;
};

// "특정 영역 설정": the settings of one page area; stores nothing.
class AreaSettingsDialog final : public ConversionChoiceDialog {
public:
    AreaSettingsDialog(QWidget* parent, LanguageInstalledTest isLanguageInstalled);
    void SetFromArea(const AreaSettings& settings);

protected:
    void ToControls() override { ChoiceToControls(); }
    bool FromControls() override
    {
        ChoiceFromControls();
        return true;
    }
};
