#include "recipes/recipehooks.h"

#include "app/frmMain.h"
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
    if (!main || !main->fMenu)
        return;
    // The menu planner repeats its recipe search here (only while its recipe
    // list lvRecipes is visible) once it is part of the program.
}
