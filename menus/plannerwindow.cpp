/*
 * Opens the single planner window on a menu, or refuses while one is already open, and lets other
 * windows ask it to repeat its recipe search. Both openers follow the same steps: check the open
 * window, show the wait cursor, create or reuse the window, prepare it, then either cancel it or
 * show it.
 */
#include "menus/plannerwindow.h"

#include "data/recordset.h"
#include "menus/frmMenu.h"
#include "platform/msgbox.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>
#include <QTreeWidget>

bool plannerHoldsAMenu()
{
    // QPointer turns null once its window is destroyed, so only a planner that still exists counts
    // as open.
    if (!windowDirectory().fMenu)
        return false;
    msgBox(QStringLiteral("There is currently a Menu already open.  Close the menu window first."), vbOKOnly,
           QStringLiteral("Zestrel"));
    return true;
}

void openMenuDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav)
{
    if (plannerHoldsAMenu())
        return;
    QPointer<QWidget>& fMenu = windowDirectory().fMenu;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* planner = windowFor<frmMenu>(fMenu);
    // The record set is positioned on the menu before prepare, sorted newest date first and
    // matched on MenuID.
    positionNavigation(rsNav, QStringLiteral("date DESC"), QStringLiteral("MenuID"), lEditID);
    // Loading a new menu asks for its customer and date before it shows.
    planner->prepare(sCommand, lEditID, rsNav);
    QApplication::restoreOverrideCursor();
    // A cancelled prepare, such as a new menu whose customer and date were not given, goes through
    // the Cancel handler instead of being shown.
    if (planner->cancelled())
        planner->cmdCancel_Click();
    else
        showWindow(planner);
}

void openMenuDetailOver(const QString& sCommand, qint32 lEditID, std::vector<qint64> navIds)
{
    if (plannerHoldsAMenu())
        return;
    QPointer<QWidget>& fMenu = windowDirectory().fMenu;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* planner = windowFor<frmMenu>(fMenu);
    // The ids are moved into the planner, which walks them for First/Previous/Next/Last in place
    // of a record set.
    planner->prepare(sCommand, lEditID, std::move(navIds));
    QApplication::restoreOverrideCursor();
    if (planner->cancelled())
        planner->cmdCancel_Click();
    else
        showWindow(planner);
}

void refreshPlannerRecipeSearch()
{
    auto* planner = windowOf<frmMenu>(windowDirectory().fMenu);
    // Only while the planner lists search results (not another menu's lines);
    // the list may sit on a tab that is not shown.
    if (planner && !planner->lvRecipes()->isHidden() && !planner->recipeResultsPending())
        planner->performRecipeSearch(QString(), QString());
}
