#pragma once

#include <QTextFormat>

// The font table's character set of a run, kept on its character format so a
// font read with one is written back with it.
inline constexpr int kFontCharsetProperty = QTextFormat::UserProperty + 1;
