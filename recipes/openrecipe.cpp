#include "recipes/openrecipe.h"

#include "data/recordset.h"
#include "recipes/frmRecipe.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>

void openRecipeDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav)
{
    QPointer<QWidget>& fReci = windowDirectory().fReci;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!fReci)
        fReci = new frmRecipe;
    auto* editor = static_cast<frmRecipe*>(fReci.data());
    editor->psCommand = sCommand;
    editor->plEditID = lEditID;
    if (rsNav) {
        rsNav->setSort(QStringLiteral("Title"));
        rsNav->moveFirst();
        rsNav->find(QStringLiteral("RecipeID=%1").arg(lEditID));
    }
    editor->prsNav = rsNav;
    showWindow(editor);
    QApplication::restoreOverrideCursor();
}
