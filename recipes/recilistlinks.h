#pragma once
// What the recipe list reaches outside its own window: the main window's
// openers and references.

#include <QString>

class RecordSet;
class frmReciList;

// True while the customer editor or the menu planner is open.
bool customerOrMenuModuleOpen();
// The main window's RecipeDetail.
void openRecipeDetail(const QString& command, qint64 id, RecordSet* nav);
// Clears the main window's reference to the module's list when it closes.
void recipeListClosed(frmReciList* list);
