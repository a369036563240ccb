/*
 * Shows a text file from the program folder in a label above an OK button. The file is decoded
 * line by line into UTF-16; if it cannot be opened the label is empty and the box still appears.
 */
#include "app/dialogs/AboutDialog.h"

#include <fstream>
#include <iterator>
#include <string>

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "ink/FileUtilities.h"
#include "ink/text/Windows1252.h"

QString AboutText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    std::u16string text;
    std::string line;
    // getline drops the line feed, so "a\nb" and "a\nb\n" both come out as "a\nb\n".
    while (std::getline(in, line)) {
        text += AnsiToWide(line);
        text += u'\n';
    }
    return QString::fromStdU16String(text);
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Quillora Tavlo Trel 정보"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(AboutText(GetModuleFolder() / "About.txt"), this);
    text->setObjectName(QStringLiteral("AboutText159"));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
