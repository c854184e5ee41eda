/*
 * Hides the caller while a modal report chooser runs; the chooser is destroyed before the caller,
 * guarded by a QPointer, reappears.
 */
#include "reports/showreports.h"

#include "platform/modal.h"
#include "reports/frmReports.h"

#include <QPointer>
#include <QWidget>

void showReports(qint32 lReportSection, QWidget* caller, const QString& selection)
{
    QPointer<QWidget> back(caller);
    if (caller)
        caller->hide();
    {
        frmReports chooser(lReportSection, selection);
        showModal(&chooser);
    }
    if (back)
        back->show();
}
