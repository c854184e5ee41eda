#include "sharedui/windowdirectory.h"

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
