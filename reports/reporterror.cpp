/*
 * Shows a database failure met during report work as its numbered error box, opened by the report
 * sentence.
 */
#include "reports/reporterror.h"

#include "data/errors.h"
#include "data/recordset.h"
#include "platform/msgbox.h"

void showReportError(const DataError& error)
{
    msgBox(errorText(error.code(), failureInWords(QStringLiteral("The report could not be prepared:"), error)),
           vbExclamation | vbOKOnly, QStringLiteral("Zestrel Error"));
}
