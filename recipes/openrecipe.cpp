#include "recipes/openrecipe.h"

#include "data/recordset.h"
#include "recipes/frmRecipe.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>

void openRecipeDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav)
{
    QPointer<QWidget>& fReci = windowDirectory().fReci;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* editor = windowFor<frmRecipe>(fReci);
    editor->psCommand = sCommand;
    editor->plEditID = lEditID;
    positionNavigation(rsNav, QStringLiteral("Title"), QStringLiteral("RecipeID"), lEditID);
    editor->prsNav = rsNav;
    editor->setNavigationIds({});
    showWindow(editor);
    QApplication::restoreOverrideCursor();
}

void openRecipeDetailOver(const QString& sCommand, qint32 lEditID, std::vector<qint64> navIds)
{
    QPointer<QWidget>& fReci = windowDirectory().fReci;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* editor = windowFor<frmRecipe>(fReci);
    editor->psCommand = sCommand;
    editor->plEditID = lEditID;
    editor->prsNav = nullptr;
    editor->setNavigationIds(std::move(navIds));
    showWindow(editor);
    QApplication::restoreOverrideCursor();
}
