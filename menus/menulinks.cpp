#include "menus/menulinks.h"

#include "app/frmMain.h"
#include "menus/frmMenu.h"
#include "menus/frmMenuList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace menulinks {

namespace {
QPointer<frmMenuList> g_list;
QPointer<frmMenu> g_menu;

void showWindow(QWidget* w)
{
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

frmMenuList* menuListWindow()
{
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
    planner->prepare(command, id, rsNav);
    QApplication::restoreOverrideCursor();
    if (planner->cancelled())
        planner->cmdCancel_Click();
    else
        showWindow(planner);
}

bool reportsAvailable()
{
    return false;   // the report chooser is not part of the program yet
}

bool preferencesAvailable()
{
    return false;   // nor is the preferences window
}

void showPreferences(const QString&) {}

namespace {

void onFocusWidget(const char* slot)
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return;
    const bool copy = qstrcmp(slot, "copy") == 0;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (copy || !e->isReadOnly())
            QMetaObject::invokeMethod(e, slot);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        if (copy || !t->isReadOnly())
            QMetaObject::invokeMethod(t, slot);
    } else if (auto* r = qobject_cast<QTextEdit*>(w)) {
        if (copy || !r->isReadOnly())
            QMetaObject::invokeMethod(r, slot);
    }
}

void setPasteFromClipboard(QMainWindow* window)
{
    if (auto* paste = window->findChild<QAction*>(QStringLiteral("mnuPaste")))
        paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
}

const char* const kViewActions[] = {"mnuViewCustomers", "mnuViewMenus", "mnuViewRecipes", "mnuViewIngredients"};

bool viewEnabled(const char* name)
{
    if (frmMain* main = mainWindow())
        if (auto* a = main->findChild<QAction*>(QLatin1String(name)))
            return a->isEnabled();
    return qstrcmp(name, "mnuViewMenus") == 0;
}

void view(const char* name)
{
    frmMain* main = mainWindow();
    if (!main)
        return;
    if (qstrcmp(name, "mnuViewCustomers") == 0)
        main->mnuViewCustomers_Click();
    else if (qstrcmp(name, "mnuViewMenus") == 0)
        main->mnuViewMenus_Click();
    else if (qstrcmp(name, "mnuViewRecipes") == 0)
        main->mnuViewRecipes_Click();
    else
        main->mnuViewIngredients_Click();
}

} // namespace

void wireSharedMenus(QMainWindow* window)
{
    auto action = [window](const char* name) { return window->findChild<QAction*>(QLatin1String(name)); };
    if (QAction* a = action("mnuCut"))
        QObject::connect(a, &QAction::triggered, window, [window] {
            onFocusWidget("cut");
            setPasteFromClipboard(window);
        });
    if (QAction* a = action("mnuCopy"))
        QObject::connect(a, &QAction::triggered, window, [window] {
            onFocusWidget("copy");
            setPasteFromClipboard(window);
        });
    if (QAction* a = action("mnuPaste"))
        QObject::connect(a, &QAction::triggered, window, [] { onFocusWidget("paste"); });
    for (const char* name : kViewActions) {
        QAction* a = action(name);
        if (!a)
            continue;
        a->setCheckable(true);
        a->setEnabled(viewEnabled(name));
        QObject::connect(a, &QAction::triggered, window, [name] { view(name); });
    }
    if (QAction* a = action("mnuPreferences")) {
        a->setEnabled(preferencesAvailable());
        QObject::connect(a, &QAction::triggered, window, [] { showPreferences(QStringLiteral("Chef Information")); });
    }
    // The help commands belong to the application shell.
    for (const char* name : {"mnuZLHelp", "mnuCheckforUpdates", "mnuGetNewRecipes", "mnuZLWeb", "mnuLinkManual",
                             "mnuAbout"})
        if (QAction* a = action(name))
            a->setEnabled(false);
}

void updateWindowMenus(QMainWindow* window)
{
    if (QApplication::clipboard()->text().isEmpty())
        if (auto* paste = window->findChild<QAction*>(QStringLiteral("mnuPaste")))
            paste->setEnabled(false);
    for (const char* name : kViewActions)
        if (auto* a = window->findChild<QAction*>(QLatin1String(name)))
            a->setChecked(qstrcmp(name, "mnuViewMenus") == 0);
}

} // namespace menulinks
