#include "customers/opencustomer.h"

#include "customers/frmCustDetail.h"
#include "data/recordset.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>

void prepareCustomerDetail(frmCustDetail* detail, const QString& command, qint32 id, RecordSet* rsNav)
{
    detail->psCommand = command;
    detail->piEditID = id;
    if (rsNav && rsNav->isOpen()) {
        rsNav->setSort(QStringLiteral("firstname ASC, lastname ASC"));
        rsNav->moveFirst();
        rsNav->find(QStringLiteral("CustomerID=%1").arg(id));
    }
    detail->prsNav = rsNav;
}

void openCustomerDetail(const QString& sCommand, qint32 iEditID, RecordSet* rsNav)
{
    QPointer<QWidget>& fCustDetail = windowDirectory().fCustDetail;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!fCustDetail)
        fCustDetail = new frmCustDetail;
    auto* detail = static_cast<frmCustDetail*>(fCustDetail.data());
    prepareCustomerDetail(detail, sCommand, iEditID, rsNav);
    showWindow(detail);
    QApplication::restoreOverrideCursor();
}
