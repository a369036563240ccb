/*
 * Turns a tab-separated candidate label into menu text by looking its kind keyword up in a fixed
 * table of string-resource ids.
 */
#include "app/views/CandidateMenuText.h"

#include <array>
#include <string_view>
#include <utility>

#include "ink/text/Windows1252.h"
#include "res/StringTable.h"

namespace {

constexpr std::array<std::pair<std::string_view, int>, 12> kKindNames{{
    {"drawing", 32954},
    {"arc", 32990},
    {"line", 32991},
    {"arrow", 32992},
    {"curlarrow", 32993},
    {"ellipse", 32994},
    {"circle", 32995},
    {"parallelogram", 32996},
    {"rectangle", 32997},
    {"diamond", 32998},
    {"triangle", 32999},
    {"table", 33000},
}};

}  // namespace

QString CandidateMenuText(const std::string& label)
{
    // Without a tab, find gives npos, so the prefix is the whole label and the kind stays empty,
    // which matches no keyword. "0.92<TAB>circle" splits into "0.92" and "circle", text 32995.
    const std::size_t tab = label.find('\t');
    const std::string prefix = label.substr(0, tab);
    const std::string_view kind =
        tab == std::string::npos ? std::string_view() : std::string_view(label).substr(tab + 1);
    QString name = QStringLiteral("?");
    for (const auto& [keyword, textId] : kKindNames) {
        if (kind == keyword) {
            name = QString::fromStdU16String(StringTableText(textId));
            break;
        }
    }
    return QString::fromStdU16String(AnsiToWide(prefix)) + QLatin1Char('\t') + name;
}
