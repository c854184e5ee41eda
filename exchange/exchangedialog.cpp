/*
 * Gives export and import the open recipe list's file dialog, or else one static dialog that lasts
 * as long as the program.
 */
#include "exchange/exchangedialog.h"

#include "recipes/exportsavedialog.h"
#include "recipes/frmReciList.h"
#include "sharedui/windowdirectory.h"

static frmReciList* recipeList()
{
    return windowOf<frmReciList>(windowDirectory().fReciList);
}

ExportSaveDialog& exchangeFileDialog()
{
    static ExportSaveDialog standIn;
    frmReciList* list = recipeList();
    return list ? list->cdExportSave : standIn;
}

QWidget* exchangeOwner()
{
    return recipeList();
}
