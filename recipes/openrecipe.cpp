/*
 * Opens the one recipe editor window, either over a RecordSet list or over a list of ids, after
 * checking that the recipe is still on file. Both openers first bring an editor that is already
 * open to the front and return. Otherwise canOpen decides, and the editor's inputs are set before
 * showWindow, so its first show reads them. A wait cursor covers the window's creation and is
 * restored once the window is shown.
 */
#include "recipes/openrecipe.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/recordset.h"
#include "data/vederid.h"
#include "platform/msgbox.h"
#include "recipes/frmRecipe.h"
#include "recipes/recipestore.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>

namespace {

// An editor on a recipe another program removed would become a blank form:
// it is said, and no editor opens for it.
bool canOpen(const QString& command, qint32 id)
{
    // A new recipe has no row to look for, so it always opens.
    if (command == QLatin1String("new"))
        return true;
    try {
        if (recipeOnFile(VederID().deVidur(), id))
            return true;
        tellRecipeGone();
    } catch (const DataError& err) {
        msgBox(failureMessage(QStringLiteral("The recipe could not be read."), err), vbOKOnly | vbExclamation,
               QStringLiteral("Recipe"));
    }
    return false;
}

} // namespace

void tellRecipeGone()
{
    msgBox(QStringLiteral("The recipe is no longer in the data file."), vbOKOnly | vbExclamation,
           QStringLiteral("Recipe"));
}

bool openRecipeDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav)
{
    if (showOpenWindow(windowDirectory().fReci))
        return true;
    if (!canOpen(sCommand, lEditID))
        return false;
    QPointer<QWidget>& fReci = windowDirectory().fReci;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* editor = windowFor<frmRecipe>(fReci);
    editor->psCommand = sCommand;
    editor->plEditID = lEditID;
    // rsNav is positioned on the recipe before the editor takes it, so First/Previous/Next/Last
    // start from the recipe shown.
    positionNavigation(rsNav, QStringLiteral("Title"), QStringLiteral("RecipeID"), lEditID);
    editor->prsNav = rsNav;
    // An empty id list leaves prsNav to drive navigation.
    editor->setNavigationIds({});
    showWindow(editor);
    QApplication::restoreOverrideCursor();
    return true;
}

bool openRecipeDetailOver(const QString& sCommand, qint32 lEditID, std::vector<qint64> navIds)
{
    if (showOpenWindow(windowDirectory().fReci))
        return true;
    if (!canOpen(sCommand, lEditID))
        return false;
    QPointer<QWidget>& fReci = windowDirectory().fReci;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* editor = windowFor<frmRecipe>(fReci);
    editor->psCommand = sCommand;
    editor->plEditID = lEditID;
    // Here the id list stands for navigation, so no RecordSet is kept.
    editor->prsNav = nullptr;
    editor->setNavigationIds(std::move(navIds));
    showWindow(editor);
    QApplication::restoreOverrideCursor();
    return true;
}
