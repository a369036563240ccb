#pragma once

#include <functional>
#include <map>

#include <QSplitter>

class QStackedWidget;

// A splitter whose panes each hold several views, of which one is shown.
// Views are numbered from 0 in the order they are added.
class ViewSwitchSplitter final : public QSplitter {
    Q_OBJECT

public:
    // A row of panes (one row, several columns) or a column of them (one column).
    ViewSwitchSplitter(int rows, int columns, QWidget* parent = nullptr);

    // Pane ids pack the column in the high 16 bits and the row in the low 16.
    static int PaneId(int row, int column) { return (column << 16) | (row & 0xFFFF); }

    // Makes a view with the factory in the pane and shows it; the new index, or
    // -1 when the factory made none (the pane's former view is shown again).
    int AddView(int row, int column, const std::function<QWidget*(QWidget* parent)>& makeView);
    // Shows the view in its pane, hiding the one shown there; an index without a
    // view does nothing.
    void ShowView(int index);
    // Null for an index without a view.
    QWidget* GetView(int index) const;
    // The index of the view shown in the pane, -1 when none.
    int ShownView(int row, int column) const;

signals:
    void viewShown(int index);

private:
    QStackedWidget* Pane(int row, int column) const;

    std::map<int, int> paneOfView_;
    std::map<int, int> shownViewOfPane_;
    std::map<int, QWidget*> viewWindows_;
    int viewCount_ = 0;
};
