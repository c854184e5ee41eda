#pragma once
// The row model of the planner's menu-line lists (the lines, the overview and
// another menu's lines): storage header rows, which carry an icon, and lines.

#include "menus/menutypes.h"

#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

extern const QString kSidePrefix;   // "   - "

bool isHeaderRow(const QTreeWidgetItem* item);
// A header row's group: 3 "FRESH SERVE", 2 "REFRIGERATOR", 1 "FREEZER";
// 0 for a line row, whatever its text.
int headerRowGroup(const QTreeWidgetItem* item);
QString headerText(int group);
// Adds a storage header row at the end of `lv`.
QTreeWidgetItem* addHeaderRow(QTreeWidget* lv, int group);
// A line row (not yet in a list) with its four cells.
QTreeWidgetItem* makeLineRow(const QString& text, const QString& serv, const QString& labels, const QString& cost,
                             const QString& recipeId);
// A copy of a row: text, look, icon and cells.
QTreeWidgetItem* copyRow(const QTreeWidgetItem* row);

// The lines of a menu-line list as the rules take them: each line in the
// storage group of the header above it, its kind by the side-dish mark.
QList<MenuLine> menuLinesOf(const QTreeWidget* lv);
// A line row's cell text of a cost: empty when there is none.
QString costText(const std::optional<Money>& cost);
