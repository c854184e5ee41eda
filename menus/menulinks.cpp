/*
 * Routes the menu windows' needs to the main window when one is open, and otherwise handles them
 * here with its own guarded pointers to the menu list and the planner. The setters update the main
 * window's field when there is one and the local pointer in every case, so a later lookup finds
 * the same window by either route. The print, preferences and shared-menu functions pass straight
 * through to the global functions of the same names.
 */
#include "menus/menulinks.h"

#include "app/frmMain.h"
#include "app/sharedmenus.h"
#include "menus/frmMenu.h"
#include "data/recordset.h"
#include "menus/frmMenuList.h"
#include "reports/showreports.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>

namespace menulinks {

namespace {
// QPointer turns null when its window is destroyed, so a closed window is created anew rather than
// reused.
QPointer<frmMenuList> g_list;
QPointer<frmMenu> g_menu;

void showWindow(QWidget* w)
{
    // Only the minimized bit is cleared, so a maximized window comes back maximized; raise and
    // activate then bring it to the front.
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

frmMenuList* menuListWindow()
{
    // qobject_cast gives null when the main window's field is empty or holds another kind of
    // widget.
    if (frmMain* m = mainWindow())
        return qobject_cast<frmMenuList*>(m->fMenuList.data());
    return g_list;
}

void setMenuListWindow(frmMenuList* w)
{
    if (frmMain* m = mainWindow())
        m->fMenuList = w;
    g_list = w;
}

frmMenu* menuWindow()
{
    if (frmMain* m = mainWindow())
        return qobject_cast<frmMenu*>(m->fMenu.data());
    return g_menu;
}

void setMenuWindow(frmMenu* w)
{
    if (frmMain* m = mainWindow())
        m->fMenu = w;
    g_menu = w;
}

void openMenuDetail(const QString& command, qint32 id, RecordSet* rsNav)
{
    if (frmMain* m = mainWindow()) {
        m->MenuDetail(command, id, rsNav);
        return;
    }
    // Without the main window (a window used on its own) the same steps here.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmMenu* planner = g_menu;
    if (!planner) {
        planner = new frmMenu;
        g_menu = planner;
    }
    // Sorted newest first and positioned on the menu being opened, so the planner's navigation
    // starts from that menu.
    if (rsNav) {
        rsNav->setSort(QStringLiteral("date DESC"));
        rsNav->moveFirst();
        rsNav->find(QStringLiteral("MenuID=%1").arg(id));
    }
    planner->prepare(command, id, rsNav);
    QApplication::restoreOverrideCursor();
    // A cancelled prepare is closed through the planner's own Cancel handler and is never shown.
    if (planner->cancelled())
        planner->cmdCancel_Click();
    else
        showWindow(planner);
}

bool reportsAvailable()
{
    return true;
}

void printMenus(QWidget* caller, const QString& menuIds)
{
    showReports(2, caller, menuIds);
}

bool preferencesAvailable()
{
    return true;
}

void showPreferences(const QString& page)
{
    ::showPreferences(page);
}

void wireSharedMenus(QMainWindow* window)
{
    ::wireSharedMenus(window);
}

void updateWindowMenus(QMainWindow* window)
{
    ::updateWindowMenus(window);
}

} // namespace menulinks
