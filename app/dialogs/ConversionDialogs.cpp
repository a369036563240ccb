/*
 * Holds the global and the area conversion dialog side by side, built with the same language test,
 * and passes page numbers and language on to the global one before it is shown.
 */
#include "app/dialogs/ConversionDialogs.h"

#include "app/platform/UserPrompts.h"

ConversionDialogs::ConversionDialogs(QWidget* parent, SettingsStore& settings, UserPrompts& prompts,
                                     LanguageInstalledTest isLanguageInstalled)
    : global_(parent, settings, prompts, isLanguageInstalled), area_(parent, isLanguageInstalled)
{
}

void ConversionDialogs::SetParentWindow(QWidget* parent)
{
    // Setting a parent without flags would reset them and embed the dialog as a child widget.
    for (QDialog* dialog : {static_cast<QDialog*>(&global_), static_cast<QDialog*>(&area_)})
        dialog->setParent(parent, dialog->windowFlags());
}

void ConversionDialogs::PrepareForLoadedDocument(int currentPage, int pageCount, int languageIndex)
{
    global_.SetPageScope(PageScope::All);
    global_.SetPages(currentPage, pageCount);
    global_.SetLanguage(languageIndex);
}

void ConversionDialogs::RunGlobalSettings(UserPrompts& prompts, int currentPage, int pageCount)
{
    global_.SetPages(currentPage, pageCount);
    prompts.Exec(global_);
}
