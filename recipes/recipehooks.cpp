#include "recipes/recipehooks.h"

#include "app/frmMain.h"
#include "menus/frmMenu.h"
#include "recipes/frmReciList.h"

#include <QTreeWidget>

void recipeEditorClosed(qint32 recipeId)
{
    frmMain* main = mainWindow();
    if (!main || !main->fReciList)
        return;
    auto* list = static_cast<frmReciList*>(main->fReciList.data());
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
    frmMain* main = mainWindow();
    auto* planner = main ? qobject_cast<frmMenu*>(main->fMenu.data()) : nullptr;
    // Only while the planner lists search results (not another menu's lines);
    // the list may sit on a tab that is not shown.
    if (planner && !planner->lvRecipes()->isHidden())
        planner->performRecipeSearch(QString(), QString());
}
