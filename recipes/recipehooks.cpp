/*
 * Holds the one set of services the main window fills in, and passes editor events to the recipe
 * list and menu planner.
 */
#include "recipes/recipehooks.h"

#include "recipes/frmReciList.h"
#include "sharedui/windowdirectory.h"


RecipeServices& recipeServices()
{
    static RecipeServices services;
    return services;
}

void recipeEditorClosed(qint32 recipeId)
{
    auto* list = windowOf<frmReciList>(windowDirectory().fReciList);
    if (!list)
        return;
    list->performRecipeSearch(list->psRecipeWC, QString());
    list->selectRecipe(recipeId);
    list->show();
}

void refreshMenuPlannerRecipes()
{
    // An empty service is skipped, so nothing runs.
    if (recipeServices().refreshMenuPlanner)
        recipeServices().refreshMenuPlanner();
}
