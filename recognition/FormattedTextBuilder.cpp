/*
 * Collects text until the format changes or a paragraph ends, then writes it as one run.
 */
#include "recognition/FormattedTextBuilder.h"

#include "ink/DocumentWriter.h"

FormattedTextBuilder::FormattedTextBuilder(DocumentWriter& writer) : writer_(writer)
{
    replacements_.Load(true);
}

FormattedTextBuilder::~FormattedTextBuilder() { Flush(); }

void FormattedTextBuilder::SetFormat(const CharFormat& format)
{
    if (format == format_) {
        return;
    }
    Flush();
    format_ = format;
}

void FormattedTextBuilder::AppendText(const std::u16string& text) { run_ += text; }

void FormattedTextBuilder::AppendSpace(std::uint32_t highlight, bool underline)
{
    CharFormat spaceFormat = format_;
    spaceFormat.highlight = highlight;
    spaceFormat.underline = underline;
    // The changed format stays current for later text, until the next SetFormat or NewLine.
    SetFormat(spaceFormat);
    run_.push_back(u' ');
}

void FormattedTextBuilder::NewLine()
{
    run_.push_back(u'\n');
    Flush();
    format_ = CharFormat{};
}

void FormattedTextBuilder::Flush()
{
    if (run_.empty()) {
        return;
    }
    // The format must reach the writer before its text. Replacements see one run at a time, not
    // text across a format change.
    format_.ApplyTo(writer_);
    replacements_.Apply(run_);
    writer_.WriteText(run_);
    run_.clear();
}
