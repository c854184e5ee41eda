#pragma once
// What the recipe windows need from windows that other parts of the program
// supply: the recipe list, and from the folders above this one the menu
// planner and the recipe exchange files.

#include <QList>
#include <QString>
#include <functional>

// Services of the modules above the recipe windows, handed in by the main
// window when it opens; an empty one does nothing.
struct RecipeServices {
    // An open menu planner repeats its recipe search.
    std::function<void()> refreshMenuPlanner;
    // Export of the given recipes and import of a file, with their own
    // dialogs and messages; import answers whether recipes were added.
    std::function<bool(QList<qint64>& ids)> exportRecipes;
    std::function<bool()> importRecipes;
};
RecipeServices& recipeServices();

// The recipe editor closed: the recipe list repeats its search, selects the
// recipe shown last and shows itself.
void recipeEditorClosed(qint32 recipeId);

// A recipe was saved: an open menu planner repeats its recipe search.
void refreshMenuPlannerRecipes();
