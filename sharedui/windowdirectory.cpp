#include "sharedui/windowdirectory.h"

#include <QApplication>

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

bool showOpenWindow(const QPointer<QWidget>& ref)
{
    if (!ref)
        return false;
    showWindow(ref.data());
    return true;
}

bool stillOpen(const QPointer<QWidget>& ref)
{
    return ref && (ref->isVisible() || QApplication::activeModalWidget());
}

void positionNavigation(RecordSet* rsNav, const QString& sort, const QString& idColumn, qint32 id)
{
    if (!rsNav)
        return;
    // A list's rows not read yet are read, sorted and positioned on the first
    // move through them, not while the editor opens.
    rsNav->setSort(sort);
    rsNav->findOnFirstUse(QStringLiteral("%1=%2").arg(idColumn).arg(id));
}
