/*
 * Builds a menu of colour swatches whose command ids run without gaps, so that an id minus the
 * first one indexes the colour table. The constructor creates the items once and stores each id as
 * its action's data, which is how an item is found again later. Picking an item emits its id, and
 * ColourOf turns that id into a colour. The automatic item's swatch depends on the palette, so it
 * is redrawn each time the menu is about to show.
 */
#include "app/views/ColourMenu.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>

#include "app/platform/UiText.h"

namespace {

// The first 16 entries of the default system palette that the menu shows, in
// menu order.
constexpr QRgb kColours[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

constexpr int kSwatchHeight = 14;

// Menus show square icons of the small-icon size; the swatches are wider.
class WideSwatchStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_SmallIconSize) {
            return ColourMenu::kSwatchWidth;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QIcon Swatch(const QColor& colour)
{
    QPixmap pixmap(ColourMenu::kSwatchWidth, kSwatchHeight);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // With a one-pixel pen drawRect covers one pixel more than the given size, so 39 by 13 puts
    // the right and bottom edges on the last pixels of the 40 by 14 swatch.
    painter.drawRect(0, 0, ColourMenu::kSwatchWidth - 1, kSwatchHeight - 1);
    return QIcon(pixmap);
}

}  // namespace

ColourMenu::ColourMenu(QWidget* parent) : QMenu(parent)
{
    // setStyle does not take ownership of the style, so the menu is made its parent and deletes
    // it.
    auto* style = new WideSwatchStyle;
    style->setParent(this);
    setStyle(style);
    for (int id = kFirstCommand; id <= kAutomaticCommand; ++id) {
        QAction* action = addAction(Swatch(ColourOf(id, palette())), UiText(id));
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { emit ColourChosen(id); });
    }
    connect(this, &QMenu::aboutToShow, this, &ColourMenu::RefreshAutomaticSwatch);
}

QColor ColourMenu::ColourOf(int commandId, const QPalette& palette)
{
    // 32928 gives index 0 and 32943 gives 15, the last table entry; the automatic command 32944
    // gives 16 and falls through to the palette.
    const int index = commandId - kFirstCommand;
    if (index >= 0 && index < 16) {
        return QColor(kColours[index]);
    }
    return palette.color(QPalette::WindowText);
}

QAction* ColourMenu::ActionOf(int commandId) const
{
    for (QAction* action : actions()) {
        if (action->data().toInt() == commandId) {
            return action;
        }
    }
    return nullptr;
}

void ColourMenu::RefreshAutomaticSwatch()
{
    if (QAction* automatic = ActionOf(kAutomaticCommand)) {
        automatic->setIcon(Swatch(ColourOf(kAutomaticCommand, palette())));
    }
}
