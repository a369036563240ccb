#pragma once

#include <cstdint>
#include <string>

#include "recognition/AutoReplacementTable.h"
#include "recognition/CharFormat.h"

class DocumentWriter;

// Gathers formatted text into runs of one format and writes each run, after
// the automatic replacements, to a document writer. Paragraph ends are line
// feeds inside the runs. The writer must outlive the builder; destroying the
// builder writes the pending run.
class FormattedTextBuilder {
public:
    // Loads the automatic replacements with the built-in pairs.
    explicit FormattedTextBuilder(DocumentWriter& writer);
    ~FormattedTextBuilder();

    FormattedTextBuilder(const FormattedTextBuilder&) = delete;
    FormattedTextBuilder& operator=(const FormattedTextBuilder&) = delete;

    // A different format writes the pending run first.
    void SetFormat(const CharFormat& format);
    void AppendText(const std::u16string& text);
    // One space in the current format with the highlight and underline given.
    void AppendSpace(std::uint32_t highlight, bool underline);
    // Ends the paragraph, writes the run and goes back to the default format.
    void NewLine();
    void Flush();

    const CharFormat& Format() const { return format_; }

private:
    DocumentWriter& writer_;
    CharFormat format_;
    std::u16string run_;
    AutoReplacementTable replacements_;
};
