/*
 * Edits a word list and a table of replacement pairs, both loaded when the dialog opens and
 * written when it is accepted. In between the list widgets are the working data: new, edit and
 * delete act on their rows, with entry dialogs and questions run through prompts_. A pair is split
 * over keys_ and values_ by row number, so the two lists must grow, shrink and be selected
 * together; InsertPair, RemovePair and SelectPair see to that. What the user enters is looked up
 * without regard to letter case before a row is added.
 */
#include "app/dialogs/PersonalDictionaryDialog.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/EntryDialogs.h"
#include "app/files/PathText.h"
#include "app/platform/ShellTexts.h"
#include "app/platform/UiText.h"
#include "app/platform/UserPrompts.h"
#include "ink/text/LetterCase.h"
#include "ink/text/TextUtilities.h"
#include "recognition/AutoReplacementTable.h"
#include "recognition/PersonalLexicon.h"
#include "recognition/UserTablePaths.h"

namespace {

// Equal under the system's own letter-case tables, as the lexicon compares.
bool SameIgnoringCase(const QString& a, const QString& b)
{
    // Units are compared one by one, so texts of different length differ at once: "ß" and "SS"
    // have sizes 1 and 2 and do not match.
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!EqualsIgnoreCase(a[i].unicode(), b[i].unicode())) {
            return false;
        }
    }
    return true;
}

QString Normalized(const QString& text)
{
    // Typed words and keys pass through here before they are looked up and added, so search and
    // list see the same spacing. Replacement values do not.
    return QString::fromStdU16String(NormalizeSpaces(text.toStdU16String()));
}

QPushButton* AddButton(QWidget* parent, QBoxLayout& layout, int textId, const char* name)
{
    auto* button = new QPushButton(UiText(textId), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default unless told otherwise; one with the focus would
    // then take Enter from the OK button.
    button->setAutoDefault(false);
    layout.addWidget(button);
    return button;
}

// After removing a row: the row that took its place, or the new last one.
int RowAfterRemoval(int removed, int count)
{
    // With three rows, removing row 2 leaves count 2 and gives min(2, 1) = 1; removing row 0 gives
    // 0, the row that moved up. An empty list gives -1, which callers pass on as no row.
    return count == 0 ? -1 : std::min(removed, count - 1);
}

// The row of the selected item; -1 when none is selected (the current row of a
// list that merely got the focus is no choice of the user's).
int SelectedRow(const QListWidget& list)
{
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

bool ConfirmDelete(UserPrompts& prompts, QWidget* parent)
{
    return prompts.Message(parent, UiText(kTextConfirmDelete), UserPrompts::Buttons::YesNo,
                           UserPrompts::Icon::Warning) == UserPrompts::Answer::Yes;
}

} // namespace

const std::array<QString, PersonalDictionaryDialog::kSymbolCount>& PersonalDictionaryDialog::Symbols()
{
    // Index i ties a symbol to symbolEdits_[i] and to the object name "symbol" plus i. The
    // replacement itself is looked up by the symbol, so a new order moves the boxes but not the
    // stored values.
    static const std::array<QString, kSymbolCount> symbols = {
        QStringLiteral("\u2190"), QStringLiteral("\u2192"), QStringLiteral("\u21B3"), QStringLiteral("\u21D0"),
        QStringLiteral("\u21D2"), QStringLiteral("\u2460"), QStringLiteral("\u2461"), QStringLiteral("\u2462"),
        QStringLiteral("\u2463"), QStringLiteral("\u2464"), QStringLiteral("\u2465"), QStringLiteral("\u2466"),
        QStringLiteral("\u2467"), QStringLiteral("\u2468"), QStringLiteral("\u2713")};
    return symbols;
}

PersonalDictionaryDialog::PersonalDictionaryDialog(QWidget* parent, UserPrompts& prompts)
    : ExchangeDialog(parent), prompts_(prompts)
{
    setWindowTitle(UiText(kTextDictionaryCaption));
    auto* layout = new QVBoxLayout(this);
    auto* tables = new QHBoxLayout;
    layout->addLayout(tables);

    auto* words = new QGroupBox(UiText(kTextLexiconGroup), this);
    auto* wordsLayout = new QHBoxLayout(words);
    lexicon_ = new QListWidget(words);
    lexicon_->setObjectName(QStringLiteral("lexicon"));
    lexicon_->setSortingEnabled(true);
    wordsLayout->addWidget(lexicon_);
    auto* wordButtons = new QVBoxLayout;
    newWord_ = AddButton(words, *wordButtons, kTextNewButton, "lexiconNew");
    editWord_ = AddButton(words, *wordButtons, kTextEditButton, "lexiconEdit");
    deleteWord_ = AddButton(words, *wordButtons, kTextDeleteButton, "lexiconDelete");
    wordButtons->addStretch();
    wordsLayout->addLayout(wordButtons);
    tables->addWidget(words);

    auto* replacements = new QGroupBox(UiText(kTextReplacementGroup), this);
    auto* replacementsLayout = new QGridLayout(replacements);
    replacementsLayout->addWidget(new QLabel(UiText(kTextReplaceWhatLabel), replacements), 0, 0);
    replacementsLayout->addWidget(new QLabel(UiText(kTextReplaceWithLabel), replacements), 0, 1);
    keys_ = new QListWidget(replacements);
    keys_->setObjectName(QStringLiteral("keys"));
    keys_->setSortingEnabled(true);
    // Not sorted, unlike keys_: row i has to hold the value for key row i, and sorting by value
    // would break the pairs.
    values_ = new QListWidget(replacements);
    values_->setObjectName(QStringLiteral("values"));
    replacementsLayout->addWidget(keys_, 1, 0);
    replacementsLayout->addWidget(values_, 1, 1);
    auto* replacementButtons = new QVBoxLayout;
    QPushButton* newReplacement = AddButton(replacements, *replacementButtons, kTextNewButton, "replacementNew");
    editReplacement_ = AddButton(replacements, *replacementButtons, kTextEditButton, "replacementEdit");
    deleteReplacement_ = AddButton(replacements, *replacementButtons, kTextDeleteButton, "replacementDelete");
    replacementButtons->addStretch();
    replacementsLayout->addLayout(replacementButtons, 1, 2);
    tables->addWidget(replacements);

    // No pictures of the symbols come with the program: the glyphs stand beside their boxes.
    auto* symbols = new QGroupBox(UiText(kTextSymbolGroup), this);
    auto* symbolsLayout = new QGridLayout(symbols);
    constexpr int kRowsPerColumn = 8;
    for (int column = 0; column < 2; ++column) {
        symbolsLayout->addWidget(new QLabel(UiText(kTextReplaceWhatLabel), symbols), 0, column * 2);
        symbolsLayout->addWidget(new QLabel(UiText(kTextReplaceWithLabel), symbols), 0, column * 2 + 1);
    }
    QFont editFont(QStringLiteral("Arial"));
    editFont.setPointSize(10);
    for (int i = 0; i < kSymbolCount; ++i) {
        auto* glyph = new QLabel(Symbols()[static_cast<std::size_t>(i)], symbols);
        glyph->setAlignment(Qt::AlignCenter);
        auto* edit = new QLineEdit(symbols);
        edit->setObjectName(QStringLiteral("symbol%1").arg(i));
        edit->setFont(editFont);
        symbolEdits_[static_cast<std::size_t>(i)] = edit;
        // Row 0 holds the labels, and each symbol takes a glyph and an edit column. For i = 10
        // this gives row 1 + 10 % 8 = 3 and column (10 / 8) * 2 = 2, with the edit in column 3.
        const int row = 1 + i % kRowsPerColumn;
        const int column = (i / kRowsPerColumn) * 2;
        symbolsLayout->addWidget(glyph, row, column);
        symbolsLayout->addWidget(edit, row, column + 1);
    }
    layout->addWidget(symbols);
    AddOkCancel(*layout);

    connect(newWord_, &QPushButton::clicked, this, &PersonalDictionaryDialog::NewWord);
    connect(editWord_, &QPushButton::clicked, this, &PersonalDictionaryDialog::EditWord);
    connect(deleteWord_, &QPushButton::clicked, this, &PersonalDictionaryDialog::DeleteWord);
    connect(lexicon_, &QListWidget::itemDoubleClicked, this, &PersonalDictionaryDialog::EditWord);
    connect(lexicon_, &QListWidget::itemSelectionChanged, this, &PersonalDictionaryDialog::UpdateLexiconButtons);
    connect(newReplacement, &QPushButton::clicked, this, &PersonalDictionaryDialog::NewReplacement);
    connect(editReplacement_, &QPushButton::clicked, this, &PersonalDictionaryDialog::EditReplacement);
    connect(deleteReplacement_, &QPushButton::clicked, this, &PersonalDictionaryDialog::DeleteReplacement);
    connect(keys_, &QListWidget::itemDoubleClicked, this, &PersonalDictionaryDialog::EditReplacement);
    connect(values_, &QListWidget::itemDoubleClicked, this, &PersonalDictionaryDialog::EditReplacement);
    connect(keys_, &QListWidget::itemSelectionChanged, this, [this] { SelectPair(SelectedRow(*keys_)); });
    connect(values_, &QListWidget::itemSelectionChanged, this, [this] { SelectPair(SelectedRow(*values_)); });
}

void PersonalDictionaryDialog::ToControls()
{
    // The controls are filled at each opening, so rows from an earlier one must go first or they
    // would show twice.
    lexicon_->clear();
    keys_->clear();
    values_->clear();
    PersonalLexicon lexicon;
    lexicon.Load();
    for (const std::u16string& word : lexicon.Words()) {
        AddWord(QString::fromStdU16String(word));
    }
    AutoReplacementTable table;
    table.Load(true);
    for (int i = 0; i < kSymbolCount; ++i) {
        const std::u16string value = table.Take(Symbols()[static_cast<std::size_t>(i)].toStdU16String());
        symbolEdits_[static_cast<std::size_t>(i)]->setText(QString::fromStdU16String(value));
    }
    for (const auto& [key, value] : table.AllPairs()) {
        InsertPair(QString::fromStdU16String(key), QString::fromStdU16String(value));
    }
    // Adding rows raises no selection signal, so the buttons are set here by hand.
    UpdateLexiconButtons();
    UpdateReplacementButtons();
}

bool PersonalDictionaryDialog::FromControls()
{
    // Both tables are built from the controls and not loaded again, so a row deleted in the lists
    // is not written.
    PersonalLexicon lexicon;
    for (int row = 0; row < lexicon_->count(); ++row) {
        lexicon.Add(lexicon_->item(row)->text().toStdU16String());
    }
    AutoReplacementTable table;
    for (int row = 0; row < keys_->count(); ++row) {
        table.Set(keys_->item(row)->text().toStdU16String(), values_->item(row)->text().toStdU16String());
    }
    for (int i = 0; i < kSymbolCount; ++i) {
        table.Set(Symbols()[static_cast<std::size_t>(i)].toStdU16String(),
                  WithoutLineBreaks(symbolEdits_[static_cast<std::size_t>(i)]->text()).toStdU16String());
    }
    // The second save is tried even when the first failed, so each failing file gets its own
    // message; a single failure is enough to keep the dialog open with the entries in place.
    bool saved = true;
    if (!lexicon.Save()) {
        prompts_.Message(this, CannotOpenFileText(FromPath(LexiconPath(false))), UserPrompts::Buttons::Ok,
                         UserPrompts::Icon::Error);
        saved = false;
    }
    if (!table.Save()) {
        prompts_.Message(this, CannotOpenFileText(FromPath(AutoReplacementsPath(false))), UserPrompts::Buttons::Ok,
                         UserPrompts::Icon::Error);
        saved = false;
    }
    return saved;
}

void PersonalDictionaryDialog::AddWord(const QString& word)
{
    lexicon_->addItem(word);
}

int PersonalDictionaryDialog::FindWord(const QString& word) const
{
    for (int row = 0; row < lexicon_->count(); ++row) {
        if (SameIgnoringCase(lexicon_->item(row)->text(), word)) {
            return row;
        }
    }
    return -1;
}

void PersonalDictionaryDialog::NewWord()
{
    // The button is disabled at this limit, but the method is public and can be called directly.
    if (lexicon_->count() >= static_cast<int>(PersonalLexicon::kMaxWords)) {
        return;
    }
    VocabularyEntryDialog entry(this);
    entry.text = UiText(kTextNewEntry);
    if (prompts_.Exec(entry) != QDialog::Accepted) {
        return;
    }
    const QString word = Normalized(entry.text);
    // A word already in the list, in whatever letter case, is dropped silently and the old
    // spelling stays.
    if (!word.isEmpty() && FindWord(word) < 0) {
        AddWord(word);
    }
    UpdateLexiconButtons();
}

void PersonalDictionaryDialog::EditWord()
{
    const int row = SelectedRow(*lexicon_);
    if (row < 0) {
        return;
    }
    QListWidgetItem* selected = lexicon_->item(row);
    VocabularyEntryDialog entry(this);
    entry.text = selected->text();
    if (prompts_.Exec(entry) != QDialog::Accepted) {
        return;
    }
    // The old row goes before the search, or the word could find itself. Another row with the same
    // letters is replaced too: with "Apple" and "Pear", changing "Pear" to "apple" leaves just
    // "apple". The row is asked for anew from the item after the dialog has run.
    delete lexicon_->takeItem(lexicon_->row(selected));
    const QString word = Normalized(entry.text);
    if (const int same = FindWord(word); same >= 0) {
        delete lexicon_->takeItem(same);
    }
    // An empty result adds nothing, so the edited word stays removed.
    if (!word.isEmpty()) {
        AddWord(word);
    }
    UpdateLexiconButtons();
}

void PersonalDictionaryDialog::DeleteWord()
{
    const int row = SelectedRow(*lexicon_);
    if (row < 0 || !ConfirmDelete(prompts_, this)) {
        return;
    }
    delete lexicon_->takeItem(row);
    lexicon_->setCurrentRow(RowAfterRemoval(row, lexicon_->count()));
    UpdateLexiconButtons();
}

int PersonalDictionaryDialog::InsertPair(const QString& key, const QString& value)
{
    auto* item = new QListWidgetItem(key);
    keys_->addItem(item);
    // The sorted list picks the place, so the row is known only after adding: "b" added to "a" and
    // "c" lands in row 1, and its value goes to row 1 of values_. No duplicate check is made here;
    // NewReplacement and EditReplacement search first.
    const int row = keys_->row(item);
    values_->insertItem(row, value);
    return row;
}

int PersonalDictionaryDialog::FindKey(const QString& key) const
{
    for (int row = 0; row < keys_->count(); ++row) {
        if (SameIgnoringCase(keys_->item(row)->text(), key)) {
            return row;
        }
    }
    return -1;
}

void PersonalDictionaryDialog::RemovePair(int row)
{
    // takeItem hands the item over to the caller, hence the delete; the same row must leave both
    // lists.
    delete keys_->takeItem(row);
    delete values_->takeItem(row);
}

void PersonalDictionaryDialog::SelectPair(int row)
{
    for (QListWidget* list : {keys_, values_}) {
        // Setting a row emits the list's selection signal, which calls this method again. Skipping
        // a list already at the row ends that: a click on key row 2 sets values_ to 2, and the
        // nested call finds both at 2.
        if (SelectedRow(*list) == row) {
            continue;
        }
        if (row < 0) {
            list->clearSelection();
        } else {
            list->setCurrentRow(row);
        }
    }
    UpdateReplacementButtons();
}

void PersonalDictionaryDialog::NewReplacement()
{
    ReplacementEntryDialog entry(this);
    entry.key = UiText(kTextNewEntry);
    // Each pass shows the same entry object, so a refused overwrite brings the dialog back with
    // the typed key and value. An empty key ends without adding.
    for (;;) {
        if (prompts_.Exec(entry) != QDialog::Accepted) {
            return;
        }
        const QString key = Normalized(entry.key);
        if (key.isEmpty()) {
            return;
        }
        const int existing = FindKey(key);
        if (existing >= 0) {
            if (prompts_.Message(this, UiText(kTextConfirmOverwriteEntry), UserPrompts::Buttons::YesNo,
                                 UserPrompts::Icon::Warning) != UserPrompts::Answer::Yes) {
                continue;  // again, with what was typed
            }
            RemovePair(existing);
        }
        SelectPair(InsertPair(key, entry.value));
        return;
    }
}

void PersonalDictionaryDialog::EditReplacement()
{
    const int row = SelectedRow(*keys_);
    if (row < 0) {
        return;
    }
    ReplacementEntryDialog entry(this);
    entry.key = keys_->item(row)->text();
    entry.value = values_->item(row)->text();
    if (prompts_.Exec(entry) != QDialog::Accepted) {
        return;
    }
    // Removing first keeps FindKey from finding the edited pair itself; a different pair with the
    // same key is then replaced without a question. An empty key leaves the pair removed.
    RemovePair(row);
    const QString key = Normalized(entry.key);
    if (const int same = FindKey(key); same >= 0) {
        RemovePair(same);
    }
    if (!key.isEmpty()) {
        SelectPair(InsertPair(key, entry.value));
    }
    // Needed when the key was empty and SelectPair did not run.
    UpdateReplacementButtons();
}

void PersonalDictionaryDialog::DeleteReplacement()
{
    const int row = SelectedRow(*keys_);
    if (row < 0 || !ConfirmDelete(prompts_, this)) {
        return;
    }
    RemovePair(row);
    // SelectPair also refreshes the buttons, even when -1 says that no row is left.
    SelectPair(RowAfterRemoval(row, keys_->count()));
}

void PersonalDictionaryDialog::UpdateLexiconButtons()
{
    newWord_->setEnabled(lexicon_->count() < static_cast<int>(PersonalLexicon::kMaxWords));
    const bool selected = SelectedRow(*lexicon_) >= 0;
    editWord_->setEnabled(selected);
    deleteWord_->setEnabled(selected);
}

void PersonalDictionaryDialog::UpdateReplacementButtons()
{
    // keys_ alone is asked, as SelectPair keeps values_ on the same row.
    const bool selected = SelectedRow(*keys_) >= 0;
    editReplacement_->setEnabled(selected);
    deleteReplacement_->setEnabled(selected);
}
