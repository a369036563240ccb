#pragma once

#include <QString>
#include <QStringList>

// The open dialog's filter text in the "description|patterns|...||" form:
// `descriptions` is "|"-separated (string 32964: the combined entry, one per
// file type of the open-filter table, then all files); `extensions` are lower
// case without the dot. First one entry listing every extension (when there is
// one), then one entry per extension that stands in the table and has a
// description, in the order of `extensions`, last "description (*.*)|*.*||".
// Empty when `descriptions` holds no item.
QString BuildOpenFilter(const QString& descriptions, const QStringList& extensions);

// The same filter as Qt name filters, one per entry: the description without
// its shown pattern list, then the entry's patterns in parentheses separated
// by blanks ("Tavlo 파일 (*.tavlo *.pen)").
QStringList ToQtNameFilters(const QString& filter);
