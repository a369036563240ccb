#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ink/PageContent.h"
#include "ink/text/NumberText.h"

// A converted content for tests of the ink model, in the layout of the real
// one's text form: the font size, the group count, one kind keyword line per
// group, the line count, one word line per text line. A group "table" is a
// table.
class FakePageContent final : public PageContent {
public:
    double fontSize = 70.0;
    std::vector<std::string> groups;  // kind keywords
    std::vector<std::string> lines;   // one word each

    static PageContentFactory Factory()
    {
        return [] { return std::make_unique<FakePageContent>(); };
    }

    void Read(std::istream& in) override
    {
        double size = 0.0;
        std::vector<std::string> readGroups;
        std::vector<std::string> readLines;
        in >> size;
        ReadWords(in, readGroups);
        ReadWords(in, readLines);
        if (in.good()) {
            fontSize = size;
            groups.swap(readGroups);
            lines.swap(readLines);
        } else {
            in.setstate(std::ios::failbit);
        }
    }

    void Write(std::ostream& out) const override
    {
        WriteGeneral6(out, fontSize);
        out.put('\n');
        WriteWords(out, groups);
        WriteWords(out, lines);
    }

    bool HasShapeGroups() const override { return !groups.empty(); }
    bool HasTextLines() const override { return !lines.empty(); }
    bool HasTableGroup() const override
    {
        for (const std::string& kind : groups) {
            if (kind == "table") {
                return true;
            }
        }
        return false;
    }

private:
    static void ReadWords(std::istream& in, std::vector<std::string>& words)
    {
        std::int32_t count = 0;
        if (!(in >> count) || count < 0) {
            in.setstate(std::ios::failbit);
            return;
        }
        for (std::int32_t index = 0; index < count && in; ++index) {
            std::string word;
            if (in >> word) {
                words.push_back(word);
            }
        }
    }

    static void WriteWords(std::ostream& out, const std::vector<std::string>& words)
    {
        WriteInteger(out, static_cast<std::int64_t>(words.size()));
        out.put('\n');
        for (const std::string& word : words) {
            out << word << '\n';
        }
    }
};

// The fake content of a page; the page must hold one.
inline FakePageContent& FakeContentOf(PageContent& content) { return static_cast<FakePageContent&>(content); }
