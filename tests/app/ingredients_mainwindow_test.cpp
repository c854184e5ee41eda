/*
 * Drives the main window's ingredient commands on a file seeded with one ingredient. The side
 * button and View > Ingredients open the list, which frmMain keeps in fIngrList, and the list's
 * Edit opens the editor, kept in fIngrDetail. Closing each window empties that reference once
 * deferred deletes have run. A second test registers a widget as the recipe editor through fReci,
 * and Delete from the list then shows only a "Delete Ingredient" message and leaves the row in the
 * table.
 */
#include "listrows.h"
#include <QTreeView>
#include "../ingredients/ingrtest.h"

#include "app/frmMain.h"
#include "ingredients/frmIngrDetail.h"
#include "ingredients/frmIngrList.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using MainWindowIngredients = IngredientWindowTest;

TEST_F(MainWindowIngredients, ViewOpensTheListAndTheListOpensTheEditorThroughTheMainWindow)
{
    ingredient(100001, "basil");
    auto* main = new frmMain;
    // Shown, so that the later isVisible checks on the child windows reflect real visibility.
    main->show();
    auto* side = child<QToolButton>(main, "cmdIngredients");
    ASSERT_TRUE(side->isEnabled());
    EXPECT_TRUE(child<QAction>(main, "mnuViewIngredients")->isEnabled());
    side->click();
    auto* list = qobject_cast<frmIngrList*>(main->fIngrList.data());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->bSelectMode);

    auto* lv = child<QTreeView>(list, "lvResults");
    ASSERT_EQ(listCount(lv), 1);
    selectListRow(lv, 0);
    child<QToolButton>(list, "cmdEdit")->click();
    auto* detail = qobject_cast<frmIngrDetail*>(main->fIngrDetail.data());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->plEditID, 100001);
    // The list hides while the editor is open and shows again when the editor closes (checked
    // below).
    EXPECT_FALSE(list->isVisible());
    // View > Ingredients now brings up the open editor.
    main->mnuViewIngredients_Click();
    EXPECT_TRUE(detail->isVisible());

    detail->close();
    // The windows delete themselves later, so deferred deletes must be flushed before the QPointer
    // references read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->fIngrDetail.isNull());
    EXPECT_TRUE(list->isVisible());
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->fIngrList.isNull());
}

TEST_F(MainWindowIngredients, DeleteWaitsForTheRecipeEditor)
{
    ingredient(100001, "basil");
    auto* main = new frmMain;
    main->show();
    main->mnuViewIngredients_Click();
    auto* list = qobject_cast<frmIngrList*>(main->fIngrList.data());
    ASSERT_TRUE(list);
    QWidget recipeEditor;
    // Any widget in fReci counts as an open recipe editor, which is enough to make Delete stop at
    // a message.
    main->fReci = &recipeEditor;
    selectListRow(child<QTreeView>(list, "lvResults"), 0);
    child<QToolButton>(list, "cmdDelete")->click();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, "Delete Ingredient");
    // A count still of 1 shows the ingredient was not deleted.
    EXPECT_EQ(scalar("SELECT count(*) FROM Ingredients").toInt(), 1);
}

} // namespace
