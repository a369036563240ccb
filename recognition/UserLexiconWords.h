#pragma once

#include <string>
#include <vector>

// The words every engine gets as its user lexicon: the personal lexicon as
// loaded, with each key of the user's own replacement pairs offered to it (so
// the lexicon's word limit holds), in the lexicon's order.
std::vector<std::u16string> UserLexiconWords();
