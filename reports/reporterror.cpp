#include "reports/reporterror.h"

#include "data/recordset.h"
#include "platform/msgbox.h"

void showReportError(const DataError& error)
{
    const QString cr = QStringLiteral("\r");
    msgBox(QStringLiteral("Zestrel Error: ") + QString::number(error.code()) + cr + cr + error.message(),
           vbExclamation | vbOKOnly, QStringLiteral("Zestrel Error"));
}
