#pragma once
// What the recipe editor needs from windows that other parts of the program
// supply: the report chooser, the preferences window, the recipe list and the
// menu planner. Each hook does what can be done until its window exists.

#include "recipes/recilistlinks.h"

#include <QString>

class QWidget;

// Report printing for one recipe, while recipeReportsAvailable() (shared
// with the recipe list) says it is part of the program.
void showRecipeReport(QWidget* caller, qint32 recipeId);

// The preferences window on a page; false while it is not available.
bool preferencesAvailable();
void showPreferencesPage(const QString& page);

// The recipe editor closed: the recipe list repeats its search, selects the
// recipe shown last and shows itself.
void recipeEditorClosed(qint32 recipeId);

// A recipe was saved: an open menu planner repeats its recipe search.
void refreshMenuPlannerRecipes();
