#pragma once

#include <filesystem>

#include <QDialog>
#include <QString>

// "About.txt" of the program folder as shown: each line read as Windows-1252
// and ended by a line feed, the last one too. A missing file gives "".
QString AboutText(const std::filesystem::path& file);

// The About box: the program's name, the text of About.txt and OK.
class AboutDialog final : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
