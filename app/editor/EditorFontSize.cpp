/*
 * Reads the trimmed box text as a whole number, letting zero and negative ones through for the
 * caller to judge.
 */
#include "app/editor/EditorFontSize.h"

int EditorFontSizeChoice(const QString& boxText)
{
    bool ok = false;
    const int points = boxText.trimmed().toInt(&ok);
    return ok ? points : 20;
}
