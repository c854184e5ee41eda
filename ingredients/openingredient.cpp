/*
 * Opens the ingredient editor through the shared window directory: if showOpenWindow reports an
 * open editor nothing more happens; otherwise windowFor supplies the editor, which gets the
 * command, the id and a navigation set placed on the record by name order, and is then shown.
 */
#include "ingredients/openingredient.h"

#include "data/recordset.h"
#include "ingredients/frmIngrDetail.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>

void openIngredientDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav)
{
    QPointer<QWidget>& fIngrDetail = windowDirectory().fIngrDetail;
    if (showOpenWindow(fIngrDetail))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* detail = windowFor<frmIngrDetail>(fIngrDetail);
    detail->psCommand = sCommand;
    detail->plEditID = lEditID;
    positionNavigation(rsNav, QStringLiteral("Name"), QStringLiteral("IngredientID"), lEditID);
    detail->prsNav = rsNav;
    showWindow(detail);
    QApplication::restoreOverrideCursor();
}
