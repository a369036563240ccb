#pragma once

#include <QColor>
#include <QMenu>

class QPalette;

// The popup of the text-colour command: 17 items, commands 32928 to 32944,
// each with its name and a 40-pixel swatch of its colour. The last one,
// "자동", is the palette's window-text colour at the moment the menu opens.
class ColourMenu final : public QMenu {
    Q_OBJECT
public:
    static constexpr int kFirstCommand = 32928;
    static constexpr int kAutomaticCommand = 32944;
    static constexpr int kSwatchWidth = 40;

    explicit ColourMenu(QWidget* parent = nullptr);

    // The colour of a colour command; the automatic one reads the palette.
    // An id outside the menu gives the window-text colour too.
    static QColor ColourOf(int commandId, const QPalette& palette);

    // The item of a command, its data the command id; null when there is none.
    QAction* ActionOf(int commandId) const;

signals:
    void ColourChosen(int commandId);

private:
    void RefreshAutomaticSwatch();
};
