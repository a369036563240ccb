#include "recognition/UserLexiconWords.h"

#include "recognition/AutoReplacementTable.h"
#include "recognition/PersonalLexicon.h"

std::vector<std::u16string> UserLexiconWords()
{
    PersonalLexicon lexicon;
    lexicon.Load();
    AutoReplacementTable replacements;
    replacements.Load(false);  // the user's own pairs only
    for (const std::u16string& key : replacements.Keys()) {
        lexicon.Add(key);  // within the lexicon's word limit
    }
    return {lexicon.Words().begin(), lexicon.Words().end()};
}
