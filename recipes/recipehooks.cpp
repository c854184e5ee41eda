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
    frmMain* main = mainWindow();
    auto* planner = main ? qobject_cast<frmMenu*>(main->fMenu.data()) : nullptr;
    // Only while the planner lists search results (not another menu's lines);
    // the list may sit on a tab that is not shown.
    if (planner && !planner->lvRecipes()->isHidden())
        planner->performRecipeSearch(QString(), QString());
}
