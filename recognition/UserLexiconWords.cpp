#include "recognition/UserLexiconWords.h"

std::vector<std::u16string> UserLexiconWords() { return {}; }
