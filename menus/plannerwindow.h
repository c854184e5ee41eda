#pragma once
// The menu planner as other windows reach it: opened on a record (the main
// window's MenuDetail), and asked to repeat its recipe search.

#include <QString>

#include <vector>

class RecordSet;

// The planner holds one menu at a time: true, after telling the user, while
// it is open.
bool plannerHoldsAMenu();

// sCommand "new" or "edit" on lEditID, positioning rsNav (when given) on it;
// a new menu first asks for its customer and date, and a cancelled one does
// not show. Nothing is opened while the planner holds a menu.
void openMenuDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav);
// "edit" on lEditID, walking a list's own result (newest first) for
// First/Previous/Next/Last.
void openMenuDetailOver(const QString& sCommand, qint32 lEditID, std::vector<qint64> navIds);

// A recipe was saved: the open planner repeats its recipe search.
void refreshPlannerRecipeSearch();
