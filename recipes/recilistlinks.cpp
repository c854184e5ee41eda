#include "recipes/recilistlinks.h"

#include "app/frmMain.h"
#include "recipes/frmReciList.h"

// Passes the recipe list's requests on to the main window and does nothing when there is none.
bool customerOrMenuModuleOpen()
{
    const frmMain* mw = mainWindow();
    return mw && (mw->fCustDetail || mw->fMenu);
}

void openRecipeDetail(const QString& command, qint64 id, RecordSet* nav)
{
    if (frmMain* mw = mainWindow())
        mw->RecipeDetail(command, static_cast<qint32>(id), nav);
}

void recipeListClosed(frmReciList* list)
{
    frmMain* mw = mainWindow();
    // Only the list the main window holds is cleared.
    if (mw && mw->fReciList == list)
        mw->fReciList = nullptr;
}
