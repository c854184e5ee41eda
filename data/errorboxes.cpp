/*
 * Shows a numbered error in an exclamation box with an OK button: the body starts from errorText's
 * header for the number, a few numbers append a fixed sentence, and two replace both the title and
 * the body with their own wording.
 */
#include "data/errorboxes.h"

#include "data/errors.h"
#include "platform/msgbox.h"

int showError(int number)
{
    const QString cr = QStringLiteral("\r");
    QString title = QStringLiteral("Zestrel Error");
    QString body = errorText(number);
    switch (number) {
    case 100:
        body += QStringLiteral("The data file's version is reporting a non-standard") + cr
              + QStringLiteral("version or has become corrupt.  Please contact the KORVA.");
        break;
    case 110:
        body += QStringLiteral("Logo file is non-jpg format or corrupt.");
        break;
    case 120:
        body += QStringLiteral("Report Font Invalid.  Please update before printing.");
        break;
    case 202:
        // Here the header is dropped, so the box names no error number.
        title = QStringLiteral("Backup Failed.");
        body = QStringLiteral("Could not locate master database in current directory.");
        break;
    case 501:
        title = QStringLiteral("Report Cannot be Processed");
        body = QStringLiteral("There is no data available to generate this report.");
        break;
    default:
        break;
    }
    return msgBox(body, vbExclamation | vbOKOnly, title);
}
