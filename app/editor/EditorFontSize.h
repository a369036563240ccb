#pragma once

#include <QString>

// The editor font-size box: the size in points of a list choice or typed
// text, read as a whole number; 20 when it does not read as one.
int EditorFontSizeChoice(const QString& boxText);
