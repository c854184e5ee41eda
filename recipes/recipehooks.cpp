#include "recipes/recipehooks.h"

#include "recipes/frmReciList.h"
#include "sharedui/windowdirectory.h"

#include <QTreeWidget>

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
    auto* rows = list->findChild<QTreeWidget*>(QStringLiteral("lvResults"));
    if (QTreeWidgetItem* item = rows ? list->rowOfRecipe(recipeId) : nullptr) {
        rows->clearSelection();
        rows->setCurrentItem(item);
        item->setSelected(true);
        rows->scrollToItem(item);
        list->checkItemsSelected();
    }
    list->show();
}

void refreshMenuPlannerRecipes()
{
    if (recipeServices().refreshMenuPlanner)
        recipeServices().refreshMenuPlanner();
}
