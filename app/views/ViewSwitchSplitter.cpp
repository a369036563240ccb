/*
 * Builds a row or column of stacked panes and tracks which numbered view each one shows. AddView
 * creates and registers a view, ShowView brings a registered one back, and both record it as its
 * pane's shown view before emitting viewShown. The maps hold plain pointers; the Qt parents own
 * the widgets.
 */
#include "app/views/ViewSwitchSplitter.h"

#include <QStackedWidget>

namespace {

constexpr int kBarWidth = 3;

}  // namespace

ViewSwitchSplitter::ViewSwitchSplitter(int rows, int columns, QWidget* parent)
    : QSplitter(columns > 1 ? Qt::Horizontal : Qt::Vertical, parent)
{
    // Only one direction is used: 2 rows and 3 columns give three panes side by side.
    const int paneCount = columns > 1 ? columns : rows;
    setHandleWidth(kBarWidth);
    setChildrenCollapsible(false);
    for (int pane = 0; pane < paneCount; ++pane) {
        addWidget(new QStackedWidget(this));
    }
}

QStackedWidget* ViewSwitchSplitter::Pane(int row, int column) const
{
    const int index = orientation() == Qt::Horizontal ? column : row;
    // The coordinate across the splitter must be 0. One out of range along it finds no widget and
    // also gives null.
    if ((orientation() == Qt::Horizontal ? row : column) != 0) {
        return nullptr;
    }
    return qobject_cast<QStackedWidget*>(widget(index));
}

int ViewSwitchSplitter::AddView(int row, int column, const std::function<QWidget*(QWidget* parent)>& makeView)
{
    QStackedWidget* pane = Pane(row, column);
    if (pane == nullptr || !makeView) {
        return -1;
    }
    const int paneId = PaneId(row, column);
    QWidget* previous = pane->currentWidget();
    if (previous != nullptr) {
        previous->hide();
    }
    QWidget* view = makeView(pane);
    if (view == nullptr) {
        if (previous != nullptr) {
            previous->show();
        }
        return -1;
    }
    view->resize(10, 10);
    pane->addWidget(view);
    // The number is taken only once the factory has delivered, so a failed attempt leaves no gap.
    const int index = viewCount_++;
    paneOfView_[index] = paneId;
    viewWindows_[index] = view;
    shownViewOfPane_[paneId] = index;
    pane->setCurrentWidget(view);
    view->show();
    update();
    emit viewShown(index);
    return index;
}

void ViewSwitchSplitter::ShowView(int index)
{
    const auto found = viewWindows_.find(index);
    if (found == viewWindows_.end()) {
        return;
    }
    const int paneId = paneOfView_.at(index);
    // Undoes PaneId: row 0, column 1 is stored as 65536, which gives back row 0 from the low bits
    // and column 1 from the high ones.
    QStackedWidget* pane = Pane(paneId & 0xFFFF, paneId >> 16);
    pane->setCurrentWidget(found->second);
    shownViewOfPane_[paneId] = index;
    found->second->setFocus();
    emit viewShown(index);
}

QWidget* ViewSwitchSplitter::GetView(int index) const
{
    const auto found = viewWindows_.find(index);
    return found == viewWindows_.end() ? nullptr : found->second;
}

int ViewSwitchSplitter::ShownView(int row, int column) const
{
    const auto found = shownViewOfPane_.find(PaneId(row, column));
    return found == shownViewOfPane_.end() ? -1 : found->second;
}
