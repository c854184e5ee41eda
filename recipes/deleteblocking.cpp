#include "recipes/deleteblocking.h"

#include "data/vederid.h"
#include "platform/msgbox.h"

#include <QStringList>

void showRecipeDeleteBlocking(QWidget* owner, const QString& caption, const QString& label,
                              const QString& header)
{
    // Until the shared delete-blocking window is available, the titles are
    // listed in a message box.
    RecordSet& rs = VederID().rsSelectQuery();
    QStringList titles;
    for (; !rs.eof(); rs.moveNext())
        titles << rs.value(QStringLiteral("Title")).toString();
    msgBox(label + QStringLiteral("\r\r") + titles.join(QLatin1Char('\r')), vbOKOnly | vbExclamation, caption);
}
