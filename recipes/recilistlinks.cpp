#include "recipes/recilistlinks.h"

#include "app/frmMain.h"
#include "recipes/frmReciList.h"
#include "reports/reportglobals.h"
#include "reports/showreports.h"

bool customerOrMenuModuleOpen()
{
    const frmMain* mw = mainWindow();
    return mw && (mw->fCustDetail || mw->fMenu);
}

bool recipeEditorAvailable()
{
    return true;
}

void openRecipeDetail(const QString& command, qint64 id, RecordSet* nav)
{
    if (frmMain* mw = mainWindow())
        mw->RecipeDetail(command, static_cast<qint32>(id), nav);
}

void recipeListClosed(frmReciList* list)
{
    frmMain* mw = mainWindow();
    if (mw && mw->fReciList == list)
        mw->fReciList = nullptr;
}

void viewModule(const QString& module)
{
    frmMain* mw = mainWindow();
    if (!mw)
        return;
    if (module == QLatin1String("Customers"))
        mw->mnuViewCustomers_Click();
    else if (module == QLatin1String("Menus"))
        mw->mnuViewMenus_Click();
    else if (module == QLatin1String("Ingredients"))
        mw->mnuViewIngredients_Click();
    else
        mw->mnuViewRecipes_Click();
}

bool recipeReportsAvailable()
{
    return true;
}

void printRecipeReports(QWidget* list, const QString& selection)
{
    showReports(REPORT_SECTION_RECIPES, list, selection);
}

bool recipeExchangeAvailable()
{
    return true;
}
