/*
 * Lets the ingredient windows find and open each other whether or not the main window exists. When
 * mainWindow() returns a window, the getters read its fIngrList and fIngrDetail; otherwise they
 * read the file's guarded pointers g_list and g_detail, and the setters write both.
 * openIngredientDetail hands the request to the main window, or else reuses or makes its own
 * detail window. With no main window, the editor test searches the top-level widgets by object
 * name.
 */
#include "ingredients/modulelinks.h"

#include "app/frmMain.h"
#include "data/vederid.h"
#include "ingredients/frmIngrDetail.h"
#include "ingredients/frmIngrList.h"

#include <QApplication>
#include <QPointer>

namespace ingrlinks {

namespace {
// A QPointer clears itself when its window is deleted, so a closed window reads as null.
QPointer<frmIngrList> g_list;
QPointer<frmIngrDetail> g_detail;

bool topLevelOpen(const char* name)
{
    // The match is on objectName alone, and topLevelWidgets lists hidden windows as well.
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
        // A new window is made only when none is held; an existing one takes the new command and
        // id.
        d = new frmIngrDetail;
        g_detail = d;
    }
    d->psCommand = command;
    d->plEditID = id;
    if (rsNav) {
        // The navigation set is sorted by name and then searched from its first record for the id,
        // so First/Previous/Next/Last move from that record in name order.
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

} // namespace ingrlinks
