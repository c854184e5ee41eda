#pragma once
// The rows of the planner's menu-line lists (the lines, the overview and
// another menu's lines), shown from the lines of a menu: the three storage
// header rows, which carry an icon, and one row per line, which knows its
// line by its place in the menu.

#include "menus/menutypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

bool isHeaderRow(const QTreeWidgetItem* item);
// A header row's group: 3 "FRESH SERVE", 2 "REFRIGERATOR", 1 "FREEZER";
// 0 for a line row, whatever its text.
int headerRowGroup(const QTreeWidgetItem* item);
QString headerText(int group);

// Fills `lv` with the three headers and, under each, the lines of its group
// (the lines come in group order).
void fillLineRows(QTreeWidget* lv, const QList<MenuLine>& lines);
// What of a row could not be read, in words ("storage and servings could not
// be read"), from the stored columns named; empty when all were read.
QString unreadMark(const QStringList& columns);
// A row's text with that mark: "Roast Chicken (storage could not be read)",
// the mark alone, capitalized, when the text is empty.
QString markedText(const QString& text, const QStringList& unreadColumns);
// A line's title as its row shows it: marked where a value could not be
// read, "Recipe 100005 (no longer on file)" where its recipe is gone.
QString lineTitle(const MenuLine& line);
// Shows a line in its row: the title (marked when a side dish), servings,
// labels, cost and recipe id.
void showLineRow(QTreeWidgetItem* row, const MenuLine& line);
// The place in the menu of a row's line; -1 for a header row or none.
qsizetype lineIndex(const QTreeWidgetItem* row);
// The row of the line at `index`, or nullptr.
QTreeWidgetItem* lineRow(const QTreeWidget* lv, qsizetype index);
