// The main window's customer commands: the View command and side-bar button
// open the list, customerDetail opens or reuses the editor.

#include "../customers/custtest.h"

#include "app/frmMain.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

namespace {

class CustMainTest : public CustomerWindowTest {
protected:
    void TearDown() override
    {
        delete mainWindow();
        CustomerWindowTest::TearDown();
    }
};

} // namespace

TEST_F(CustMainTest, ViewCommandOpensTheListAndThenTheOpenEditor)
{
    const int ann = customer("Ann", "Lee");
    const int bob = customer("Bob", "Bryant");
    auto* main = new frmMain;
    EXPECT_TRUE(main->findChild<QToolButton*>("cmdCustomers")->isEnabled());
    main->findChild<QAction*>("mnuViewCustomers")->trigger();
    auto* list = qobject_cast<frmCustList*>(main->fCustList.data());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(rows(list, "lvResults").size(), 2);

    main->customerDetail("edit", ann, nullptr);
    auto* detail = qobject_cast<frmCustDetail*>(main->fCustDetail.data());
    ASSERT_TRUE(detail);
    QCoreApplication::processEvents();
    list->hide();
    detail->hide();
    main->findChild<QToolButton*>("cmdCustomers")->click();
    EXPECT_TRUE(detail->isVisible());
    EXPECT_FALSE(list->isVisible());

    // An open editor is brought up as it stands: its customer and its id stay.
    main->customerDetail("edit", bob, nullptr);
    EXPECT_EQ(main->fCustDetail.data(), detail);
    EXPECT_EQ(detail->piEditID, ann);
    EXPECT_EQ(detail->findChild<QLineEdit*>("txtFirstName")->text(), "Ann");

    detail->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->fCustDetail);
    EXPECT_TRUE(list->isVisible());
    list->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->fCustList);
}
