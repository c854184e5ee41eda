#include "sharedui/windowdirectory.h"

#include "data/recordset.h"

WindowDirectory& windowDirectory()
{
    static WindowDirectory directory;
    return directory;
}

void showWindow(QWidget* w)
{
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
}

void positionNavigation(RecordSet* rsNav, const QString& sort, const QString& idColumn, qint32 id)
{
    if (!rsNav)
        return;
    rsNav->setSort(sort);
    rsNav->moveFirst();
    rsNav->find(QStringLiteral("%1=%2").arg(idColumn).arg(id));
}
