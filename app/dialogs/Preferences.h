#pragma once

#include <QString>

#include "app/dialogs/ExchangeDialog.h"

class QCheckBox;
class QLineEdit;
class SettingsStore;
class UserPrompts;

// Whether formatted-text conversion keeps the handwriting's line returns
// ("Preferences"/"KeepLineReturns", default 0).
int GetKeepLineReturns(const SettingsStore& settings);

// The folder of exported files: "Preferences"/"OutputFolder", or when that is
// empty the documents folder + "/" + "Quillora 문서" (the stored value stays
// as it is). With `create`, the folder is made with every missing level;
// failures are left to the export that writes into it.
QString GetOutputFolder(const SettingsStore& settings, bool create);

// "기본 설정": the two preferences. "확인" writes both as shown (so the default
// folder is then stored), "취소" writes nothing. Controls: check box
// "keepLineReturns", edit "outputFolder", button "browse".
class PreferencesDialog final : public ExchangeDialog {
public:
    PreferencesDialog(QWidget* parent, SettingsStore& settings, UserPrompts& prompts);

    void Browse();

protected:
    void ToControls() override;
    bool FromControls() override;

private:
    SettingsStore& settings_;
    UserPrompts& prompts_;
    QCheckBox* keepLineReturns_;
    QLineEdit* outputFolder_;
};
