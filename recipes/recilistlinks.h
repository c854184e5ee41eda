#pragma once
// What the recipe list reaches outside its own window: the main window's
// openers and references, and the neighbouring modules it hands work to.

#include <QString>

class QWidget;
class RecordSet;
class frmReciList;

// True while the customer editor or the menu planner is open.
bool customerOrMenuModuleOpen();
// True when a recipe editor can be opened (New, Edit and Copy open it).
bool recipeEditorAvailable();
// The main window's RecipeDetail.
void openRecipeDetail(const QString& command, qint64 id, RecordSet* nav);
// Clears the main window's reference to the module's list when it closes.
void recipeListClosed(frmReciList* list);
// The main window's View commands: "Customers", "Menus", "Recipes", "Ingredients".
void viewModule(const QString& module);
// Report printing: the chooser on the recipe section with the selected ids.
bool recipeReportsAvailable();
void printRecipeReports(QWidget* list, const QString& selection);
// Recipe exchange, while it is not part of the program.
bool recipeExchangeAvailable();
