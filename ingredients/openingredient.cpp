#include "ingredients/openingredient.h"

#include "data/recordset.h"
#include "ingredients/frmIngrDetail.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>

void openIngredientDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav)
{
    QPointer<QWidget>& fIngrDetail = windowDirectory().fIngrDetail;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!fIngrDetail)
        fIngrDetail = new frmIngrDetail;
    auto* detail = static_cast<frmIngrDetail*>(fIngrDetail.data());
    detail->psCommand = sCommand;
    detail->plEditID = lEditID;
    if (rsNav) {
        rsNav->setSort(QStringLiteral("Name"));
        rsNav->moveFirst();
        rsNav->find(QStringLiteral("IngredientID=%1").arg(lEditID));
    }
    detail->prsNav = rsNav;
    showWindow(detail);
    QApplication::restoreOverrideCursor();
}
