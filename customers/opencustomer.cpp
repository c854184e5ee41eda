/*
 * Opens the customer editor without blocking: an editor already open only comes to the front,
 * otherwise a new one gets its command, record and navigation set, then shows.
 */
#include "customers/opencustomer.h"

#include "customers/frmCustDetail.h"
#include "data/recordset.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>

void prepareCustomerDetail(frmCustDetail* detail, const QString& command, qint32 id, RecordSet* rsNav)
{
    detail->psCommand = command;
    detail->piEditID = id;
    // A null or closed set is still handed over, just not positioned.
    if (rsNav && rsNav->isOpen())
        positionNavigation(rsNav, QStringLiteral("firstname ASC, lastname ASC"), QStringLiteral("CustomerID"), id);
    detail->prsNav = rsNav;
}

void openCustomerDetail(const QString& sCommand, qint32 iEditID, RecordSet* rsNav)
{
    QPointer<QWidget>& fCustDetail = windowDirectory().fCustDetail;
    if (showOpenWindow(fCustDetail))
        return;
    // Wait cursor covers creating and showing; restored after.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* detail = windowFor<frmCustDetail>(fCustDetail);
    prepareCustomerDetail(detail, sCommand, iEditID, rsNav);
    showWindow(detail);
    QApplication::restoreOverrideCursor();
}
