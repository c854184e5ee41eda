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
    if (auto* rows = list->findChild<QTreeWidget*>(QStringLiteral("lvResults"))) {
        for (int i = 0; i < rows->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = rows->topLevelItem(i);
            QString key = item->data(0, Qt::UserRole).toString();
            qsizetype n = 0;
            while (n < key.size() && key.at(n).isDigit())
                ++n;
            if (key.left(n).toLongLong() == recipeId) {
                rows->clearSelection();
                rows->setCurrentItem(item);
                item->setSelected(true);
                rows->scrollToItem(item);
                list->checkItemsSelected();
                break;
            }
        }
    }
    list->show();
}

void refreshMenuPlannerRecipes()
{
    if (recipeServices().refreshMenuPlanner)
        recipeServices().refreshMenuPlanner();
}
