#include "recipes/recipehooks.h"

#include "app/frmMain.h"

#include <QWidget>

bool recipeReportsAvailable()
{
    return false;   // the report chooser joins with report printing
}

void showRecipeReport(QWidget*, qint32) {}

bool preferencesAvailable()
{
    return false;   // the preferences window joins with the application shell
}

void showPreferencesPage(const QString&) {}

void recipeEditorClosed(qint32)
{
    frmMain* main = mainWindow();
    if (!main || !main->fReciList)
        return;
    // Repeating the list's search and selecting the recipe wait for the
    // recipe list; showing it again is all that can be done here.
    main->fReciList->show();
}

void refreshMenuPlannerRecipes()
{
    frmMain* main = mainWindow();
    if (!main || !main->fMenu)
        return;
    // The menu planner repeats its recipe search here (only while its recipe
    // list lvRecipes is visible) once it is part of the program.
}
