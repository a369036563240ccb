/*
 * Turns string-table entries into QStrings and fills their placeholders in one left-to-right scan
 * that writes to a separate result, so inserted text is never scanned again.
 */
#include "app/platform/UiText.h"

#include "res/StringTable.h"

QString UiText(int id)
{
    return QString::fromStdU16String(StringTableText(id));
}

QString FormatUiText(const QString& pattern, std::initializer_list<UiTextArgument> arguments)
{
    QString result;
    result.reserve(pattern.size());
    auto next = arguments.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar unit = pattern[i];
        // A "%" at the very end has no kind after it and is copied.
        if (unit != QLatin1Char('%') || i + 1 >= pattern.size()) {
            result += unit;
            continue;
        }
        const QChar kind = pattern[i + 1];
        if (kind == QLatin1Char('%')) {
            result += unit;
            ++i;
        } else if (kind == QLatin1Char('s') || kind == QLatin1Char('d') || kind == QLatin1Char('1')) {
            // With 5 as the sole argument, "%d of %d" becomes "5 of %d".
            if (next != arguments.end()) {
                result += next->Text();
                ++next;
            } else {
                result += unit;
                result += kind;
            }
            ++i;
        } else {
            result += unit;
        }
    }
    return result;
}
