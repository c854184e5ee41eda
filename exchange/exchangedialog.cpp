#include "exchange/exchangedialog.h"

#include "app/frmMain.h"
#include "recipes/exportsavedialog.h"
#include "recipes/frmReciList.h"

static frmReciList* recipeList()
{
    frmMain* mw = mainWindow();
    return mw ? qobject_cast<frmReciList*>(mw->fReciList.data()) : nullptr;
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
