#pragma once
// What the recipe editor needs from windows that other parts of the program
// supply: the recipe list and the menu planner.

#include "recipes/recilistlinks.h"

#include <QString>

// The recipe editor closed: the recipe list repeats its search, selects the
// recipe shown last and shows itself.
void recipeEditorClosed(qint32 recipeId);

// A recipe was saved: an open menu planner repeats its recipe search.
void refreshMenuPlannerRecipes();
