#pragma once
// The menu planner as other windows reach it: opened on a record (the main
// window's MenuDetail), and asked to repeat its recipe search.

#include <QString>

class RecordSet;

// sCommand "new" or "edit" on lEditID, positioning rsNav (when given) on it;
// a new menu first asks for its customer and date, and a cancelled one does
// not show.
void openMenuDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav);

// A recipe was saved: the open planner repeats its recipe search.
void refreshPlannerRecipeSearch();
