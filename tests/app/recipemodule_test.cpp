// The recipe list as the main window opens it: one list, reused while open,
// its reference cleared when it closes, and the delete refused while the
// customer editor or the menu planner is open.

#include "listrows.h"
#include <QTreeView>
#include "../recipes/recipefixture.h"
#include "app/frmMain.h"
#include "recipes/frmReciList.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {

class RecipeModuleTest : public RecipeTest {};

TEST_F(RecipeModuleTest, ViewRecipesOpensOneListAndItsCloseClearsTheReference)
{
    QPointer<frmMain> mw = new frmMain;
    mw->show();
    addRecipe({100001, QStringLiteral("Carrot Salad")});
    child<QAction>(mw, "mnuViewRecipes")->trigger();
    QPointer<QWidget> list = mw->fReciList;
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(listCount(list->findChild<QTreeView*>(QStringLiteral("lvResults"))), 1);
    mw->mnuViewRecipes_Click();
    EXPECT_EQ(mw->fReciList, list);

    // Its own View > Recipes brings it up again; its close clears the reference.
    trigger(list, "mnuViewRecipes");
    EXPECT_EQ(mw->fReciList, list);
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(mw->fReciList.isNull());
    delete mw.data();
}

TEST_F(RecipeModuleTest, DeleteWaitsForTheCustomerAndMenuModulesToClose)
{
    QPointer<frmMain> mw = new frmMain;
    addRecipe({100001, QStringLiteral("Carrot Salad")});
    QWidget planner;
    mw->fMenu = &planner;
    QPointer<frmReciList> list = new frmReciList;
    list->show();
    selectListRow(list->findChild<QTreeView*>(QStringLiteral("lvResults")), 0);
    click(list, "cmdDelete");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages.first().prompt,
              QStringLiteral("Both the Customer and Menu Modules must be closed in order to delete recipes."));
    EXPECT_EQ(ui->messages.first().title, QStringLiteral("Delete Recipe"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Recipes")).toInt(), 1);
    delete list.data();
    delete mw.data();
}

} // namespace
