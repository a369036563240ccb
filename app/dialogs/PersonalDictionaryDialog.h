#pragma once

#include <array>

#include <QString>

#include "app/dialogs/ExchangeDialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class UserPrompts;

// "개인 단어장": edits the personal lexicon (at most 30 words) and the automatic
// replacements, the 15 special symbols' replacements in their own boxes. It
// works on copies in its controls; "확인" writes both files, "취소" nothing.
// The entry dialogs and questions go through `prompts`.
//
// Controls by object name: lists "lexicon" (sorted), "keys" (sorted) and
// "values" (row i the value of key row i); buttons "lexiconNew", "lexiconEdit",
// "lexiconDelete", "replacementNew", "replacementEdit", "replacementDelete";
// edits "symbol0" to "symbol14" in the order of Symbols().
class PersonalDictionaryDialog final : public ExchangeDialog {
public:
    static constexpr int kSymbolCount = 15;
    // The special symbols, top to bottom: arrows, circled digits, the check sign.
    static const std::array<QString, kSymbolCount>& Symbols();

    PersonalDictionaryDialog(QWidget* parent, UserPrompts& prompts);

    void NewWord();
    void EditWord();
    void DeleteWord();
    void NewReplacement();
    void EditReplacement();
    void DeleteReplacement();

protected:
    void ToControls() override;
    // Writes the lexicon and the replacements; a file that cannot be written is
    // shown with its path and keeps the dialog open.
    bool FromControls() override;

private:
    void AddWord(const QString& word);
    int FindWord(const QString& word) const;
    // Inserts the key where the sorted list puts it and the value at that row.
    int InsertPair(const QString& key, const QString& value);
    int FindKey(const QString& key) const;
    void RemovePair(int row);
    void SelectPair(int row);
    void UpdateLexiconButtons();
    void UpdateReplacementButtons();

    UserPrompts& prompts_;
    QListWidget* lexicon_;
    QListWidget* keys_;
    QListWidget* values_;
    QPushButton* newWord_;
    QPushButton* editWord_;
    QPushButton* deleteWord_;
    QPushButton* editReplacement_;
    QPushButton* deleteReplacement_;
    std::array<QLineEdit*, kSymbolCount> symbolEdits_{};
};
