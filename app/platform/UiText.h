#pragma once

#include <initializer_list>
#include <string>

#include <QString>

// The shell's texts by number from the string table (res/strings/*.tsv).
QString UiText(int id);

// One argument of FormatUiText: a text, or a number written in decimal
// without regard to the process locale.
class UiTextArgument {
public:
    UiTextArgument(const QString& text) : text_(text) {}
    UiTextArgument(const char16_t* text) : text_(QString::fromUtf16(text)) {}
    UiTextArgument(const std::u16string& text) : text_(QString::fromStdU16String(text)) {}
    UiTextArgument(int number) : text_(QString::number(number)) {}
    UiTextArgument(long long number) : text_(QString::number(number)) {}

    const QString& Text() const { return text_; }

private:
    QString text_;
};

// Fills the placeholders "%s", "%d" and "%1" of a string-table text with the
// arguments in order, each placeholder taking the next one. The arguments are
// inserted as they are, never read as patterns, so a "%" in an argument stays.
// "%%" is one "%". A placeholder without an argument left is kept as written.
QString FormatUiText(const QString& pattern, std::initializer_list<UiTextArgument> arguments);
