#pragma once

#include <string>

#include "app/dialogs/ExchangeDialog.h"

class QLineEdit;

// "텍스트 편집": the text of one recognised line in a single edit (named
// "text"), in a 16-pixel font that can show Chinese, Japanese and Korean. On
// opening all the text is selected, so typing replaces it.
class EditTextDialog final : public ExchangeDialog {
public:
    EditTextDialog(QWidget* parent, std::u16string text);

    // The initial text, or the edited one after "확인" (empty when the edit was emptied).
    const std::u16string& Text() const { return text_; }

    static constexpr int kFontPixels = 16;

protected:
    void ToControls() override;
    bool FromControls() override;

private:
    std::u16string text_;
    QLineEdit* edit_;
};
