// The main window's upcoming menus beside the planner: a menu saved there
// shows as saved at once, without the main window being activated.

#include "../menus/plannerfixture.h"
#include "app/frmMain.h"
#include "platform/msgbox.h"

#include <QComboBox>
#include <QTreeWidget>

namespace {

class UpcomingRefreshTest : public PlannerTest {
protected:
    void TearDown() override
    {
        // main is a QPointer, so this is null when no window was made or it is already gone.
        delete main.data();
        PlannerTest::TearDown();
    }
    // Returns the column-1 text of each row in the upcoming list.
    QStringList upcoming() const
    {
        QStringList out;
        auto* lv = main->findChild<QTreeWidget*>("lvUpcoming");
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            out << lv->topLevelItem(i)->text(1);
        return out;
    }
    QPointer<frmMain> main;
};

TEST_F(UpcomingRefreshTest, AMenuSavedWithAnotherCustomerShowsAtOnce)
{
    addCustomer("Bob", "Jones");
    const qint64 menu = addMenu(ann, QDate::currentDate().addDays(2));
    addMenuLine(menu, 100001, 3);
    main = new frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    main->show();
    // Fills the upcoming list the way activating the main window does; it shows Ann's menu two
    // days ahead.
    main->formActivate();
    ASSERT_EQ(upcoming(), QStringList{"Ann Smith"});

    main->MenuDetail("edit", static_cast<qint32>(menu), nullptr);
    auto* planner = qobject_cast<frmMenu*>(main->fMenu.data());
    ASSERT_NE(planner, nullptr);
    child<QComboBox>(planner, "dcCustomer")->setEditText("Jones, Bob");
    // Marks the planner changed so OK saves the new customer; Yes answers any question that comes
    // up.
    planner->setChanged(true);
    ui->msgAnswers = {vbYes};
    click(planner, "cmdOK");
    ASSERT_FALSE(planner->bChanged);
    // No formActivate call comes after the save, so the list must already show the new customer.
    EXPECT_EQ(upcoming(), QStringList{"Bob Jones"});
}

} // namespace
