/*
 * Builds the cannot-open message from a string-table text and a path.
 */
#include "app/platform/ShellTexts.h"

#include "app/platform/UiText.h"

QString CannotOpenFileText(const QString& path)
{
    return UiText(kTextCannotOpenFile) + QStringLiteral(" \"") + path + QStringLiteral("\"!");
}
