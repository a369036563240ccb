/*
 * Feeds an XML word list through a SAX parser and adds the text found inside "string" elements to
 * a personal lexicon. The callbacks share one flag: the tag callbacks set it, the text callback
 * tests it.
 */
#include "app/frame/WordListImport.h"

#include <fstream>

#include "ink/formats/XmlSaxParser.h"
#include "ink/text/Utf8.h"
#include "recognition/PersonalLexicon.h"

namespace {

class WordListParser final : public XmlSaxParser {
public:
    explicit WordListParser(PersonalLexicon& lexicon) : lexicon_(lexicon) {}

protected:
    void OnStartElement(std::string_view name) override { insideString_ = name == "string"; }
    void OnEndElement(std::string_view) override { insideString_ = false; }
    void OnText(std::string_view text) override
    {
        if (insideString_ && !text.empty()) {
            lexicon_.Add(Utf8ToWide(text));
        }
    }

private:
    PersonalLexicon& lexicon_;
    bool insideString_ = false;
};

}  // namespace

void AddWordListWords(std::istream& xml, PersonalLexicon& lexicon)
{
    WordListParser parser(lexicon);
    parser.Parse(xml);
}

void ImportWordList(const std::filesystem::path& path)
{
    PersonalLexicon lexicon;
    // Loading comes first, so the file's words join the entries the user already has.
    lexicon.Load();
    std::ifstream file(path, std::ios::binary);
    if (file) {
        AddWordListWords(file, lexicon);
    }
    lexicon.Save();
}
