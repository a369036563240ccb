/*
 * Implements the two conversion dialogs over a shared base that holds mode, kinds, language and
 * style. Values live in members: ToControls copies them into the widgets and FromControls takes
 * them back on acceptance, while the language is stored as soon as a list row is selected. The
 * global dialog adds the page scope, loads its choices from the settings store when built and
 * writes them back on acceptance and destruction. The area dialog is filled from one area's
 * settings. SetPages has to precede GetPageList, which works from the page numbers stored there.
 */
#include "app/dialogs/ConversionSettingsDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/files/ShellFolders.h"
#include "app/platform/SettingsStore.h"
#include "app/platform/UiText.h"
#include "app/platform/UserPrompts.h"
#include "recognition/Languages.h"

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kData = QStringLiteral("Data");

// Texts without a number of their own.
constexpr int kTextGlobalCaption = 60800;
constexpr int kTextAreaCaption = 60801;
constexpr int kTextScopeGroup = 60802;
constexpr int kTextCurrentPage = 60803;
constexpr int kTextAllPages = 60804;
constexpr int kTextPageList = 60805;
constexpr int kTextPageListHint = 60806;
constexpr int kTextNotForAreas = 60807;
constexpr int kTextSettingsGroup = 60808;
constexpr int kTextFormattedText = 60809;
constexpr int kTextGraphicsAndText = 60810;
constexpr int kTextIgnore = 60811;
constexpr int kTextKindsGroup = 60812;
constexpr int kTextKindText = 60813;
constexpr int kTextKindShapes = 60814;
constexpr int kTextKindDrawings = 60815;
constexpr int kTextLanguageGroup = 60816;
constexpr int kTextStyleGroup = 60817;
constexpr int kTextProfiles = 60818;
constexpr int kTextShowDialog = 60819;

// Default for the stored language and first fallback in SettleLanguage. The header starts
// language_ at the same 14, so the two belong together.
constexpr int kKoreanLanguage = 14;

// The dialogs' pictures, compiled in (app/CMakeLists.txt).
const QString kNotForAreasIcon = QStringLiteral(":/images/NotForAreas.png");
const QString kWritingStylesPicture = QStringLiteral(":/images/WritingStyles.png");
const QString kGlobalDialogIcon = QStringLiteral(":/images/ConversionSettings.png");

bool IsLanguageIndex(int index)
{
    return index >= 0 && index < kLanguageCount;
}

// A textId of 0 makes a radio without a label, as the style radios need beside their picture.
QRadioButton* Radio(QWidget* parent, int textId, const char* name)
{
    auto* radio = new QRadioButton(textId != 0 ? UiText(textId) : QString(), parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

QLabel* Picture(QWidget* parent, const QString& resource, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(QPixmap(resource));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

ConversionChoiceDialog::ConversionChoiceDialog(QWidget* parent, LanguageInstalledTest isLanguageInstalled)
    : ExchangeDialog(parent), isLanguageInstalled_(std::move(isLanguageInstalled))
{
}

// A refused index leaves language_ as it was, so callers may pass stored or foreign values
// unchecked. With no language test set, every index is refused.
bool ConversionChoiceDialog::SetLanguage(int index)
{
    if (!IsLanguageIndex(index) || !isLanguageInstalled_ || !isLanguageInstalled_(index))
        return false;
    language_ = index;
    return true;
}

// Keeps the current language if it is installed, then tries Korean, then the lowest installed
// index. If nothing is installed, language_ stays unchanged, so a caller cannot take it for an
// installed one.
void ConversionChoiceDialog::SettleLanguage()
{
    if (isLanguageInstalled_ && IsLanguageIndex(language_) && isLanguageInstalled_(language_))
        return;
    if (SetLanguage(kKoreanLanguage))
        return;
    for (int index = 0; index < kLanguageCount; ++index) {
        if (SetLanguage(index))
            return;
    }
}

AreaSettings ConversionChoiceDialog::GetSettings() const
{
    // Style 3 is kept as read but converts as uppercase.
    return AreaSettings(ModeOf(mode_), language_, style_ >= 0 && style_ <= 2 ? style_ : 0);
}

// Creates the widgets that ChoiceToControls, ChoiceFromControls and ApplyEnablingRules use without
// a null test, so a derived constructor calls this before any of them can run. The button ids are
// the ModeChoice values and the style numbers themselves, which lets checkedId() be stored
// directly.
void ConversionChoiceDialog::AddChoiceControls(QBoxLayout& layout)
{
    auto* settingsGroup = new QGroupBox(UiText(kTextSettingsGroup), this);
    auto* settingsLayout = new QVBoxLayout(settingsGroup);
    modes_ = new QButtonGroup(this);
    modes_->addButton(Radio(settingsGroup, kTextFormattedText, "formattedText"), ModeChoice::kFormattedText);
    modes_->addButton(Radio(settingsGroup, kTextGraphicsAndText, "graphicsAndText"), ModeChoice::kGraphicsAndText);
    modes_->addButton(Radio(settingsGroup, kTextIgnore, "ignore"), ModeChoice::kIgnore);
    for (QAbstractButton* button : modes_->buttons())
        settingsLayout->addWidget(button);
    layout.addWidget(settingsGroup);

    auto* kindsGroup = new QGroupBox(UiText(kTextKindsGroup), this);
    auto* kindsLayout = new QVBoxLayout(kindsGroup);
    const int kindTexts[3] = {kTextKindText, kTextKindShapes, kTextKindDrawings};
    const char* kindNames[3] = {"kindText", "kindShapes", "kindDrawings"};
    for (int kind = 0; kind < 3; ++kind) {
        kinds_[kind] = new QCheckBox(UiText(kindTexts[kind]), kindsGroup);
        kinds_[kind]->setObjectName(QString::fromLatin1(kindNames[kind]));
        kindsLayout->addWidget(kinds_[kind]);
    }
    layout.addWidget(kindsGroup);

    auto* languageGroup = new QGroupBox(UiText(kTextLanguageGroup), this);
    auto* languageLayout = new QVBoxLayout(languageGroup);
    languages_ = new QListWidget(languageGroup);
    languages_->setObjectName(QStringLiteral("languages"));
    // Sorting means a row number says nothing about the language, so each item carries its
    // language index as user data.
    languages_->setSortingEnabled(true);
    languageLayout->addWidget(languages_);
    profiles_ = new QPushButton(UiText(kTextProfiles), languageGroup);
    profiles_->setObjectName(QStringLiteral("profiles"));
    // Otherwise Enter could press this button instead of OK while it has the focus.
    profiles_->setAutoDefault(false);
    languageLayout->addWidget(profiles_);
    layout.addWidget(languageGroup);

    // The picture shows one sample of each style a row; each radio stands
    // beside its row.
    auto* styleGroup = new QGroupBox(UiText(kTextStyleGroup), this);
    auto* styleLayout = new QHBoxLayout(styleGroup);
    auto* styleRadios = new QVBoxLayout;
    styleRadios->setSpacing(0);
    QLabel* stylePicture = Picture(styleGroup, kWritingStylesPicture, "stylePicture");
    // A picture 90 pixels high gives three radios of 30. If the picture fails to load, the height
    // is 0 and the radios keep their natural size.
    const int rowHeight = stylePicture->pixmap().height() / 3;
    styles_ = new QButtonGroup(this);
    const char* styleNames[3] = {"style0", "style1", "style2"};
    for (int style = 0; style < 3; ++style) {
        QRadioButton* radio = Radio(styleGroup, 0, styleNames[style]);
        if (rowHeight > 0)
            radio->setFixedHeight(rowHeight);
        styles_->addButton(radio, style);
        styleRadios->addWidget(radio);
    }
    styleLayout->addLayout(styleRadios);
    styleLayout->addWidget(stylePicture);
    styleLayout->addStretch();
    layout.addWidget(styleGroup);

    // idClicked comes from user clicks, not from setChecked. Filling the controls therefore does
    // not run OnModeChosen, which would clear the kinds just set. The toggled signal below does
    // fire on setChecked, but its handler only recomputes what is enabled.
    connect(modes_, &QButtonGroup::idClicked, this, &ConversionChoiceDialog::OnModeChosen);
    connect(kinds_[0], &QCheckBox::toggled, this, [this] { ApplyEnablingRules(); });
    connect(languages_, &QListWidget::currentItemChanged, this, [this] { OnLanguageSelected(); });
}

// Settles the language first, so that the list built below has a row to select whenever any
// language is installed.
void ConversionChoiceDialog::ChoiceToControls()
{
    SettleLanguage();
    // A stored choice that matches no button id gives null here and leaves the radios as they are.
    if (QAbstractButton* mode = modes_->button(mode_.choice))
        mode->setChecked(true);
    kinds_[0]->setChecked(mode_.text);
    kinds_[1]->setChecked(mode_.shapes);
    kinds_[2]->setChecked(mode_.drawings);
    // No radio shows style 3: the exclusive group is emptied instead.
    styles_->setExclusive(false);
    // An exclusive group would refuse to uncheck its checked button. With style_ at 3 no id
    // matches, all three end up unchecked, checkedId() is -1, and ChoiceFromControls leaves the 3
    // in place.
    for (QAbstractButton* button : styles_->buttons())
        button->setChecked(styles_->id(button) == style_);
    styles_->setExclusive(true);

    // Clearing the list and setting its current item would otherwise call OnLanguageSelected while
    // the list is half built. The explicit ApplyEnablingRules at the end makes up for the blocked
    // signals.
    const QSignalBlocker blocker(languages_);
    languages_->clear();
    for (int index = 0; index < kLanguageCount; ++index) {
        if (!isLanguageInstalled_ || !isLanguageInstalled_(index))
            continue;
        auto* item = new QListWidgetItem(QString::fromStdU16String(::LanguageName(index)), languages_);
        item->setData(Qt::UserRole, index);
        if (index == language_)
            languages_->setCurrentItem(item);
    }
    profiles_->setEnabled(false);
    ApplyEnablingRules();
}

// The language is not read here, because OnLanguageSelected has already put it into language_.
void ConversionChoiceDialog::ChoiceFromControls()
{
    // A member no control shows (none checked) keeps its value.
    if (modes_->checkedId() >= 0)
        mode_.choice = modes_->checkedId();
    mode_.text = kinds_[0]->isChecked();
    mode_.shapes = kinds_[1]->isChecked();
    mode_.drawings = kinds_[2]->isChecked();
    if (styles_->checkedId() >= 0)
        style_ = styles_->checkedId();
}

// Works from the widgets, not from mode_, so it follows clicks that are not yet accepted. The
// exception is language_, which decides whether styles apply. For example, graphics and text with
// the text kind unchecked turns off languages and styles but leaves the three kinds enabled.
void ConversionChoiceDialog::ApplyEnablingRules()
{
    const int choice = modes_->checkedId();
    const bool languageOn =
        choice == ModeChoice::kFormattedText || (choice == ModeChoice::kGraphicsAndText && kinds_[0]->isChecked());
    languages_->setEnabled(languageOn);
    const bool stylesOn = languageOn && LanguageHasStyles(language_);
    for (QAbstractButton* button : styles_->buttons())
        button->setEnabled(stylesOn);
    for (QCheckBox* kind : kinds_)
        kind->setEnabled(choice == ModeChoice::kGraphicsAndText);
}

void ConversionChoiceDialog::OnModeChosen(int choice)
{
    if (choice != ModeChoice::kGraphicsAndText) {
        // Formatted text and ignore uncheck the kinds; the language follows.
        for (QCheckBox* kind : kinds_) {
            // Blocks the toggled signal so the rules run once, after all the kinds are cleared.
            // Going back to graphics and text enables the boxes again but does not restore their
            // checks.
            const QSignalBlocker blocker(kind);
            kind->setChecked(false);
        }
    }
    ApplyEnablingRules();
}

void ConversionChoiceDialog::OnLanguageSelected()
{
    QListWidgetItem* item = languages_->currentItem();
    // SetLanguage checks the installation again; the rules are then reapplied because the new
    // language may have no styles.
    if (item != nullptr)
        SetLanguage(item->data(Qt::UserRole).toInt());
    ApplyEnablingRules();
}

// Loads the members before creating any widget; the widgets get their values later through
// ToControls. Both references are kept, and the destructor still writes to the store, so the store
// has to outlive the dialog.
ConversionSettingsDialog::ConversionSettingsDialog(QWidget* parent, SettingsStore& settings, UserPrompts& prompts,
                                                   LanguageInstalledTest isLanguageInstalled)
    : ConversionChoiceDialog(parent, std::move(isLanguageInstalled)), settings_(settings), prompts_(prompts)
{
    mode_ = ModeChoice{ModeChoice::kFormattedText, true, true, true};
    mode_.choice = settings_.GetInt(kSettings, QStringLiteral("ConvertMode"), 0);
    mode_.text = settings_.GetInt(kSettings, QStringLiteral("ConvertText"), 1) != 0;
    mode_.shapes = settings_.GetInt(kSettings, QStringLiteral("ConvertShape"), 1) != 0;
    mode_.drawings = settings_.GetInt(kSettings, QStringLiteral("ConvertDrawing"), 1) != 0;
    // If the stored language is no longer installed, it is refused and language_ stays at 14;
    // SettleLanguage then looks further if Korean is missing too.
    SetLanguage(settings_.GetInt(kSettings, QStringLiteral("ConversionLanguage"), kKoreanLanguage));
    SettleLanguage();
    const int style = settings_.GetInt(kSettings, QStringLiteral("HandwritingStyle"), 2);
    // Values outside 0 to 3 are dropped in favour of the header's default of 2. The 3 is let
    // through so that saving writes it back unchanged.
    if (style >= 0 && style <= 3)
        style_ = style;
    showDialog_ = settings_.GetInt(kSettings, QStringLiteral("ShowConversionDialog"), 1) != 0;

    setWindowTitle(UiText(kTextGlobalCaption));
    setWindowIcon(QIcon(kGlobalDialogIcon));
    auto* layout = new QVBoxLayout(this);
    auto* scopeGroup = new QGroupBox(UiText(kTextScopeGroup), this);
    auto* scopeLayout = new QVBoxLayout(scopeGroup);
    scopes_[0] = Radio(scopeGroup, kTextCurrentPage, "currentPage");
    scopes_[1] = Radio(scopeGroup, kTextAllPages, "allPages");
    scopes_[2] = Radio(scopeGroup, kTextPageList, "pageList");
    pageListText_ = new QLineEdit(scopeGroup);
    pageListText_->setObjectName(QStringLiteral("pageListText"));
    for (QRadioButton* scope : scopes_)
        scopeLayout->addWidget(scope);
    scopeLayout->addWidget(pageListText_);
    scopeLayout->addWidget(new QLabel(UiText(kTextPageListHint), scopeGroup));
    layout->addWidget(scopeGroup);
    auto* notForAreas = new QHBoxLayout;
    notForAreas->addWidget(Picture(this, kNotForAreasIcon, "notForAreasIcon"));
    notForAreas->addWidget(new QLabel(UiText(kTextNotForAreas), this), 1);
    layout->addLayout(notForAreas);
    AddChoiceControls(*layout);
    showDialogBox_ = new QCheckBox(UiText(kTextShowDialog), this);
    showDialogBox_->setObjectName(QStringLiteral("showDialog"));
    layout->addWidget(showDialogBox_);
    AddOkCancel(*layout);

    // textEdited reports only typing by the user, so the setText in ToControls does not switch the
    // scope to the page list.
    connect(pageListText_, &QLineEdit::textEdited, this, [this] { scopes_[2]->setChecked(true); });
}

// Also stores changes made without an accepted dialog, such as a language set through SetLanguage
// when a document was loaded. The page scope and list are not written.
ConversionSettingsDialog::~ConversionSettingsDialog()
{
    SaveSettings();
}

void ConversionSettingsDialog::SaveSettings()
{
    settings_.WriteInt(kSettings, QStringLiteral("ConvertMode"), mode_.choice);
    settings_.WriteInt(kSettings, QStringLiteral("ConvertText"), mode_.text ? 1 : 0);
    settings_.WriteInt(kSettings, QStringLiteral("ConvertShape"), mode_.shapes ? 1 : 0);
    settings_.WriteInt(kSettings, QStringLiteral("ConvertDrawing"), mode_.drawings ? 1 : 0);
    settings_.WriteInt(kSettings, QStringLiteral("ConversionLanguage"), language_);
    settings_.WriteInt(kSettings, QStringLiteral("HandwritingStyle"), style_);
    settings_.WriteInt(kSettings, QStringLiteral("ShowConversionDialog"), showDialog_ ? 1 : 0);
}

void ConversionSettingsDialog::SetPages(int currentPage, int pageCount)
{
    currentPage_ = currentPage;
    pageCount_ = pageCount;
}

// With the dialog switched off, the conversion goes ahead on the members as they stand; otherwise
// anything but OK counts as a cancel.
bool ConversionSettingsDialog::RunIfWanted()
{
    if (!showDialog_)
        return true;
    return prompts_.Exec(*this) == QDialog::Accepted;
}

// Evaluates the list text on each call, so the same text can give different pages after SetPages
// has passed on another page count.
std::vector<int> ConversionSettingsDialog::GetPageList() const
{
    return PagesOfScope(scope_, pageList_.toStdU16String(), currentPage_, pageCount_);
}

QString ConversionSettingsDialog::LanguageName() const
{
    // The leading :: is needed because this member hides the free function of the same name.
    return QString::fromStdU16String(::LanguageName(language_));
}

QString ConversionSettingsDialog::ActiveProfileName() const
{
    const std::string_view name = ActiveProfileValueName(language_);
    if (name.empty())
        return {};
    // The name is converted with its explicit length, since a string_view need not end in a null
    // character.
    return settings_.GetString(kData, QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
                               QString());
}

bool ConversionSettingsDialog::IsActiveProfileUsable() const
{
    // No active profile counts as usable, as nothing can be missing then. This also covers
    // languages without a profile value name, for which ActiveProfileName returns an empty string.
    const QString profile = ActiveProfileName();
    if (profile.isEmpty())
        return true;
    const QString file = ProfilesFolder(false) + QLatin1Char('/') + profile + QLatin1Char('/') +
                         QString::fromStdU16String(TrainedProfileFileName(language_));
    return QFileInfo(file).isFile();
}

void ConversionSettingsDialog::ForgetActiveProfile()
{
    const std::string_view name = ActiveProfileValueName(language_);
    // Writing an empty string is enough: ActiveProfileName then reads it back as empty and
    // IsActiveProfileUsable answers true. The profile's files are not touched.
    if (!name.empty())
        settings_.WriteString(kData, QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
                              QString());
}

void ConversionSettingsDialog::ToControls()
{
    // The order does not matter: the radios exclude each other, so checking the wanted one clears
    // the one checked before.
    for (int scope = 0; scope < 3; ++scope)
        scopes_[scope]->setChecked(static_cast<int>(scope_) == scope);
    pageListText_->setText(pageList_);
    showDialogBox_->setChecked(showDialog_);
    ChoiceToControls();
}

// Takes over the scope and list first, because GetPageList reads the members and not the widgets.
// If no page results, both are put back, the focus goes to the list field and false is returned
// before any other member changes or anything is saved.
bool ConversionSettingsDialog::FromControls()
{
    const PageScope oldScope = scope_;
    const QString oldList = pageList_;
    for (int scope = 0; scope < 3; ++scope) {
        if (scopes_[scope]->isChecked())
            scope_ = static_cast<PageScope>(scope);
    }
    pageList_ = pageListText_->text();
    if (GetPageList().empty()) {
        // The rest of the controls wait for a list that names pages.
        scope_ = oldScope;
        pageList_ = oldList;
        pageListText_->setFocus();
        return false;
    }
    showDialog_ = showDialogBox_->isChecked();
    ChoiceFromControls();
    SaveSettings();
    return true;
}

void ConversionSettingsDialog::reject()
{
    // Tests the stored list, not the typed text, as a refused OK has already restored the old one.
    // A stored list that gives no pages is emptied in both member and field, so it does not come
    // back the next time.
    if (GetPageList().empty()) {
        pageList_.clear();
        pageListText_->clear();
    }
    ConversionChoiceDialog::reject();
}

// Needs no settings store: it starts from formatted text, style 2 and Korean or its fallback,
// until SetFromArea supplies an area's values.
AreaSettingsDialog::AreaSettingsDialog(QWidget* parent, LanguageInstalledTest isLanguageInstalled)
    : ConversionChoiceDialog(parent, std::move(isLanguageInstalled))
{
    mode_ = ModeChoice{ModeChoice::kFormattedText, true, true, true};
    SettleLanguage();
    setWindowTitle(UiText(kTextAreaCaption));
    auto* layout = new QVBoxLayout(this);
    AddChoiceControls(*layout);
    AddOkCancel(*layout);
}

void AreaSettingsDialog::SetFromArea(const AreaSettings& settings)
{
    // An area whose language is not installed leaves the dialog's previous language in place,
    // while mode and style are still taken over. The widgets do not change here; ChoiceToControls
    // copies the members into them.
    SetLanguage(settings.language);
    mode_ = ModeChoiceOf(settings.mode);
    style_ = settings.style;
}
