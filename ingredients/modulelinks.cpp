#include "ingredients/modulelinks.h"

#include "app/frmMain.h"
#include "data/vederid.h"
#include "ingredients/frmIngrDetail.h"
#include "ingredients/frmIngrList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>

namespace ingrlinks {

namespace {
QPointer<frmIngrList> g_list;
QPointer<frmIngrDetail> g_detail;

bool topLevelOpen(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return true;
    return false;
}
} // namespace

// With the main window open its references and openers are the ones used;
// without it (a window used on its own) these stand in for them.
frmIngrList* ingrListWindow()
{
    if (frmMain* m = mainWindow())
        return qobject_cast<frmIngrList*>(m->fIngrList.data());
    return g_list;
}
void setIngrListWindow(frmIngrList* w)
{
    if (frmMain* m = mainWindow())
        m->fIngrList = w;
    g_list = w;
}
frmIngrDetail* ingrDetailWindow()
{
    if (frmMain* m = mainWindow())
        return qobject_cast<frmIngrDetail*>(m->fIngrDetail.data());
    return g_detail;
}
void setIngrDetailWindow(frmIngrDetail* w)
{
    if (frmMain* m = mainWindow())
        m->fIngrDetail = w;
    g_detail = w;
}

void openIngredientDetail(const QString& command, qint32 id, RecordSet* rsNav)
{
    if (frmMain* m = mainWindow()) {
        m->ingredientDetail(command, id, rsNav);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmIngrDetail* d = g_detail;
    if (!d) {
        d = new frmIngrDetail;
        g_detail = d;
    }
    d->psCommand = command;
    d->plEditID = id;
    if (rsNav) {
        rsNav->setSort(QStringLiteral("Name"));
        rsNav->moveFirst();
        rsNav->find(QStringLiteral("IngredientID=%1").arg(id));
    }
    d->prsNav = rsNav;
    d->show();
    d->raise();
    d->activateWindow();
    QApplication::restoreOverrideCursor();
}

bool customerOrRecipeEditorOpen()
{
    if (frmMain* m = mainWindow())
        return m->fCustDetail || m->fReci;
    return topLevelOpen("frmCustDetail") || topLevelOpen("frmRecipe");
}

void closeCustomerDetailRecordSet()
{
    DataEnvironment& env = VederID();
    if (env.hasCommand(QStringLiteral("CustomerDetail")) && env.rs(QStringLiteral("CustomerDetail")).isOpen())
        env.rs(QStringLiteral("CustomerDetail")).close();
}

bool canShowPreferences() { return false; }
void showPreferences(const QString&) {}

namespace {
const char* viewAction(Module m)
{
    switch (m) {
    case Module::Customers: return "mnuViewCustomers";
    case Module::Menus: return "mnuViewMenus";
    case Module::Recipes: return "mnuViewRecipes";
    default: return "mnuViewIngredients";
    }
}
} // namespace

bool canViewModule(Module m)
{
    // The main window knows which modules can be opened.
    if (frmMain* main = mainWindow())
        if (auto* a = main->findChild<QAction*>(QLatin1String(viewAction(m))))
            return a->isEnabled();
    return m == Module::Ingredients;
}

void viewModule(Module m)
{
    if (frmMain* main = mainWindow()) {
        switch (m) {
        case Module::Customers: main->mnuViewCustomers_Click(); break;
        case Module::Menus: main->mnuViewMenus_Click(); break;
        case Module::Recipes: main->mnuViewRecipes_Click(); break;
        case Module::Ingredients: main->mnuViewIngredients_Click(); break;
        }
        return;
    }
    if (m != Module::Ingredients)
        return;
    if (g_list && !g_list->isMinimized() && g_detail) {
        g_detail->show();
        g_detail->raise();
        g_detail->activateWindow();
        return;
    }
    if (!g_list) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        g_list = new frmIngrList;
        g_list->bSelectMode = false;
        QApplication::restoreOverrideCursor();
    }
    if (g_list->isMinimized())
        g_list->showNormal();
    g_list->show();
    g_list->raise();
    g_list->activateWindow();
}

namespace {

void onFocusWidget(const char* slot)
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (qstrcmp(slot, "copy") == 0)
            e->copy();
        else if (!e->isReadOnly())
            QMetaObject::invokeMethod(e, slot);
        return;
    }
    QMetaObject::invokeMethod(w, slot);   // text editors; other controls ignore it
}

void setPasteFromClipboard(QMainWindow* window)
{
    if (auto* paste = window->findChild<QAction*>(QStringLiteral("mnuPaste")))
        paste->setEnabled(!QApplication::clipboard()->text().isEmpty());
}

struct ViewItem {
    const char* action;
    Module module;
};
constexpr ViewItem kViewItems[] = {
    {"mnuViewCustomers", Module::Customers},
    {"mnuViewMenus", Module::Menus},
    {"mnuViewRecipes", Module::Recipes},
    {"mnuViewIngredients", Module::Ingredients},
};

} // namespace

void wireSharedMenus(QMainWindow* window)
{
    auto action = [window](const char* name) {
        return window->findChild<QAction*>(QLatin1String(name));
    };
    QObject::connect(action("mnuCut"), &QAction::triggered, window, [window] {
        onFocusWidget("cut");
        setPasteFromClipboard(window);
    });
    QObject::connect(action("mnuCopy"), &QAction::triggered, window, [window] {
        onFocusWidget("copy");
        setPasteFromClipboard(window);
    });
    QObject::connect(action("mnuPaste"), &QAction::triggered, window, [] { onFocusWidget("paste"); });
    for (const ViewItem& v : kViewItems) {
        QAction* a = action(v.action);
        a->setCheckable(true);
        a->setEnabled(canViewModule(v.module));
        const Module m = v.module;
        QObject::connect(a, &QAction::triggered, window, [m] { viewModule(m); });
    }
    // Preferences and the Help commands belong to the application shell.
    for (const char* name : {"mnuPreferences", "mnuZLHelp", "mnuCheckForUpdates", "mnuGetNewRecipes",
                             "mnuZLWeb", "mnuLinkManual", "mnuAbout"})
        if (QAction* a = action(name))
            a->setEnabled(false);
}

void updateWindowMenus(QMainWindow* window)
{
    if (QApplication::clipboard()->text().isEmpty())
        if (auto* paste = window->findChild<QAction*>(QStringLiteral("mnuPaste")))
            paste->setEnabled(false);
    for (const ViewItem& v : kViewItems)
        if (auto* a = window->findChild<QAction*>(QLatin1String(v.action)))
            a->setChecked(v.module == Module::Ingredients);
}

} // namespace ingrlinks
