// The restore window's look at the open windows: only a window the user has
// open keeps Restore Backup disabled, not one closed before, whether it was
// deleted or only hidden.

#include "../menus/plannerfixture.h"

#include "app/frmMain.h"
#include "data/backup.h"
#include "menus/servicedatebox.h"
#include "platform/msgbox.h"
#include "recipes/frmReciList.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QTreeView>

#include <memory>

namespace {

class RestoreOpenSectionsTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        ASSERT_TRUE(doBackup("B", true));
        main = new frmMain;
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->show();
    }
    void TearDown() override
    {
        delete main.data();
        PlannerTest::TearDown();
    }

    static void settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    // File > Restore; returns whether Restore Backup stayed enabled and
    // leaves the messages it showed in ui->messages.
    bool restoreEnabled()
    {
        ui->messages.clear();
        bool enabled = false;
        ui->modalHandlers["frmRestore"] = [&](QWidget* w) {
            QApplication::processEvents();   // its look runs once it is shown
            enabled = w->findChild<QPushButton*>("cmdRestore")->isEnabled();
        };
        trigger(main, "mnuFileRestore");
        settle();
        return enabled;
    }

    void selectFirst(QWidget* list)
    {
        selectListRow(list->findChild<QAbstractItemView*>("lvResults"), 0, true);
    }

    QPointer<frmMain> main;
};

} // namespace

TEST_F(RestoreOpenSectionsTest, EveryModuleOpenedAndClosedLeavesRestoreEnabled)
{
    addMenu(ann, QDate::currentDate().addDays(2));
    ui->modalHandlers["*"] = [](QWidget* w) {
        if (auto* cancel = w->findChild<QAbstractButton*>("cmdCancel"); cancel && cancel->isVisible())
            cancel->click();
    };

    // Recipes: the list, the editor from New, a report, the list closed.
    trigger(main, "mnuViewRecipes");
    QPointer<QWidget> recipes = main->fReciList;
    ASSERT_TRUE(recipes);
    click(recipes, "cmdNew");
    ASSERT_TRUE(main->fReci);
    EXPECT_FALSE(recipes->isVisible());
    ui->msgAnswers = {vbNo};   // not saved
    main->fReci->close();
    settle();
    selectFirst(recipes);
    click(recipes, "cmdPrint");
    recipes->close();
    settle();

    // Ingredients: the list, the editor, the list closed.
    trigger(main, "mnuViewIngredients");
    QPointer<QWidget> ingredients = main->fIngrList;
    ASSERT_TRUE(ingredients);
    click(ingredients, "cmdNew");
    ASSERT_TRUE(main->fIngrDetail);
    ui->msgAnswers = {vbNo};
    main->fIngrDetail->close();
    settle();
    ingredients->close();
    settle();

    // Customers: the editor's three pickers, a report.
    trigger(main, "mnuViewCustomers");
    QPointer<QWidget> customers = main->fCustList;
    ASSERT_TRUE(customers);
    click(customers, "cmdNew");
    QPointer<QWidget> customer = main->fCustDetail;
    ASSERT_TRUE(customer);
    for (const char* picker : {"cmdAddRecipe", "cmdAddIngredient", "cmdAddParameter"})
        click(customer, picker);
    ui->msgAnswers = {vbNo};
    customer->close();
    settle();
    selectFirst(customers);
    click(customers, "cmdPrint");
    customers->close();
    settle();

    // Menus: New cancelled, New to the planner with its menu picker, a report.
    trigger(main, "mnuViewMenus");
    QPointer<QWidget> menus = main->fMenuList;
    ASSERT_TRUE(menus);
    click(menus, "cmdNew");
    settle();
    ui->modalHandlers["frmMenuNew"] = [](QWidget* dlg) {
        child<ServiceDateBox>(dlg, "DTPicker1")->setDate(QDate::currentDate().addDays(1));
        click(dlg, "cmdOK");
    };
    click(menus, "cmdNew");
    ASSERT_TRUE(main->fMenu);
    click(main->fMenu, "cmdExisting");
    ui->msgAnswers = {vbNo};
    main->fMenu->close();
    settle();
    ASSERT_TRUE(menus->isVisible());
    selectFirst(menus);
    click(menus, "cmdPrint");
    menus->close();
    settle();

    EXPECT_TRUE(restoreEnabled());
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(RestoreOpenSectionsTest, AListOpenOrHiddenUnderItsEditorDisablesRestore)
{
    const QString message = "All open sections must be closed first.";
    trigger(main, "mnuViewRecipes");
    QPointer<QWidget> list = main->fReciList;
    ASSERT_TRUE(list);
    EXPECT_FALSE(restoreEnabled());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, message);

    click(list, "cmdNew");
    ASSERT_TRUE(main->fReci);
    ASSERT_FALSE(list->isVisible());
    EXPECT_FALSE(restoreEnabled());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, message);

    // Minimised is still open.
    ui->msgAnswers = {vbNo};
    main->fReci->close();
    settle();
    ASSERT_TRUE(list->isVisible());
    list->showMinimized();
    EXPECT_FALSE(restoreEnabled());
    EXPECT_EQ(ui->messages.size(), 1);

    list->close();
    settle();
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(restoreEnabled());
    EXPECT_TRUE(ui->messages.isEmpty());

    // A list closed before it was ever shown is only hidden, and closed all the same.
    std::unique_ptr<frmReciList> unshown = std::make_unique<frmReciList>();
    unshown->close();
    settle();
    EXPECT_TRUE(restoreEnabled());
    EXPECT_TRUE(ui->messages.isEmpty());
}
