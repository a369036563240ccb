/*
 * Reads two settings and lets the user change them in a dialog. The two getters supply the
 * defaults, and the dialog fills its controls through them, so the user sees the values in effect.
 * Browse changes the folder box alone; the settings store is written in FromControls, when the
 * dialog is accepted. The settings and prompts are held by reference and must outlive the dialog.
 */
#include "app/dialogs/Preferences.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/FolderBrowser.h"
#include "app/files/ShellFolders.h"
#include "app/platform/SettingsStore.h"
#include "app/platform/ShellTexts.h"
#include "app/platform/UiText.h"

namespace {

// The getters and FromControls use the same names; changing one here leaves values stored under
// the old name unread.
const QString kSection = QStringLiteral("Preferences");
const QString kKeepLineReturns = QStringLiteral("KeepLineReturns");
const QString kOutputFolder = QStringLiteral("OutputFolder");

} // namespace

int GetKeepLineReturns(const SettingsStore& settings)
{
    return settings.GetInt(kSection, kKeepLineReturns, 0);
}

QString GetOutputFolder(const SettingsStore& settings, bool create)
{
    QString folder = settings.GetString(kSection, kOutputFolder, QString());
    if (folder.isEmpty()) {
        folder = GetDocumentsFolder() + QLatin1Char('/') + UiText(kTextOutputFolderName);
    }
    if (create) {
        QDir().mkpath(folder);
    }
    return folder;
}

PreferencesDialog::PreferencesDialog(QWidget* parent, SettingsStore& settings, UserPrompts& prompts)
    : ExchangeDialog(parent), settings_(settings), prompts_(prompts)
{
    setWindowTitle(UiText(kTextPreferencesCaption));
    auto* layout = new QVBoxLayout(this);

    auto* conversion = new QGroupBox(UiText(kTextConversionGroup), this);
    auto* conversionLayout = new QVBoxLayout(conversion);
    keepLineReturns_ = new QCheckBox(UiText(kTextKeepLineReturns), conversion);
    keepLineReturns_->setObjectName(QStringLiteral("keepLineReturns"));
    conversionLayout->addWidget(keepLineReturns_);
    layout->addWidget(conversion);

    auto* output = new QGroupBox(UiText(kTextOutputFolderGroup), this);
    auto* outputLayout = new QHBoxLayout(output);
    outputFolder_ = new QLineEdit(output);
    outputFolder_->setObjectName(QStringLiteral("outputFolder"));
    outputFolder_->setMinimumWidth(320);
    auto* browse = new QPushButton(UiText(kTextBrowseButton), output);
    browse->setObjectName(QStringLiteral("browse"));
    browse->setAutoDefault(false);
    outputLayout->addWidget(outputFolder_);
    outputLayout->addWidget(browse);
    layout->addWidget(output);
    AddOkCancel(*layout);

    connect(browse, &QPushButton::clicked, this, &PreferencesDialog::Browse);
}

void PreferencesDialog::ToControls()
{
    // Any number but 0 shows as checked, and accepting writes 1 or 0: a stored 5 becomes 1.
    keepLineReturns_->setChecked(GetKeepLineReturns(settings_) != 0);
    // No folder is made merely by opening the dialog.
    outputFolder_->setText(GetOutputFolder(settings_, false));
}

bool PreferencesDialog::FromControls()
{
    settings_.WriteInt(kSection, kKeepLineReturns, keepLineReturns_->isChecked() ? 1 : 0);
    // An emptied box stores an empty text, which GetOutputFolder later answers with the default
    // folder.
    settings_.WriteString(kSection, kOutputFolder, WithoutLineBreaks(outputFolder_->text()));
    return true;
}

void PreferencesDialog::Browse()
{
    FolderBrowser browser;
    browser.initialFolder = outputFolder_->text();
    // With no caption set, this question becomes the title of the folder window.
    browser.instruction = UiText(kTextOutputFolderQuestion);
    if (browser.Browse(prompts_, this)) {
        outputFolder_->setText(browser.chosenPath);
    }
}
