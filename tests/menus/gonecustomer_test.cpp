// A menu whose customer is no longer on file opens with the Customer box
// empty and says so once, however it is reached; navigation visits it in its
// place, and a save keeps the customer as stored.

#include "plannerfixture.h"

#include "menus/frmMenuList.h"
#include "platform/msgbox.h"
#include "sharedui/windowdirectory.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTreeView>

namespace {

const QString kGone = QStringLiteral("no longer in the data file");

class GoneCustomerTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        const qint64 bob = addCustomer("Bob", "Jones");
        const QDate day = QDate::currentDate().addDays(20);
        for (int i = 0; i < 3; ++i) {
            menus << addMenu(i == 1 ? bob : ann, day.addDays(i), QStringLiteral("menu %1").arg(i));
            addMenuLine(menus.last(), 100001, 3);
        }
        exec("DELETE FROM Customers WHERE CustomerID = ?", {bob});
    }
    int goneMessages() const
    {
        int n = 0;
        for (const auto& m : ui->messages)
            n += m.prompt.contains(kGone);
        return n;
    }
    // What the planner shows after a move: the menu, its customer, and how
    // many times the gone customer was said since the last look.
    QString shown(frmMenu* w)
    {
        const int said = goneMessages() - m_said;
        m_said += said;
        return QStringLiteral("%1|%2|%3|%4")
            .arg(menus.indexOf(w->plEditID))
            .arg(child<QComboBox>(w, "dcCustomer")->currentText(), child<QLineEdit>(w, "TxtCustomerFirstnLast")->text())
            .arg(said);
    }
    QList<qint64> menus;
    int m_said = 0;
};

TEST_F(GoneCustomerTest, OpenedFromTheListAndWalkedItIsVisitedAndSaidOnce)
{
    auto* list = new frmMenuList;
    list->show();
    auto* lv = list->findChild<QTreeView*>("lvResults");
    const int row = listRowOf(lv, QStringLiteral("%1").arg(menus[1], 4, 10, QLatin1Char('0')), 2);
    ASSERT_GE(row, 0);
    lv->clearSelection();
    selectListRow(lv, row);
    click(list, "cmdEdit");
    frmMenu* w = windowOf<frmMenu>(windowDirectory().fMenu);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shown(w), "1|||1");
    EXPECT_FALSE(w->bChanged);

    // The list walks newest first.
    const struct {
        const char* button;
        const char* after;
    } moves[] = {{"cmdFirst", "2|Smith, Ann|Smith, Ann|0"}, {"cmdNext", "1|||1"}, {"cmdNext", "0|Smith, Ann|Smith, Ann|0"},
                 {"cmdPrev", "1|||1"},  {"cmdLast", "0|Smith, Ann|Smith, Ann|0"}, {"cmdPrev", "1|||1"},
                 {"cmdPrev", "2|Smith, Ann|Smith, Ann|0"}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.button);
        click(w, m.button);
        EXPECT_EQ(shown(w), m.after);
    }
    w->close();
    list->close();
}

TEST_F(GoneCustomerTest, WalkedByDateItIsVisitedAndASaveKeepsTheCustomerAsStored)
{
    frmMenu* w = openMenu(menus[0]);
    EXPECT_EQ(shown(w), "0|Smith, Ann|Smith, Ann|0");
    const struct {
        const char* button;
        const char* after;
    } moves[] = {{"cmdNext", "1|||1"}, {"cmdNext", "2|Smith, Ann|Smith, Ann|0"}, {"cmdPrev", "1|||1"},
                 {"cmdFirst", "0|Smith, Ann|Smith, Ann|0"}, {"cmdLast", "2|Smith, Ann|Smith, Ann|0"}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.button);
        click(w, m.button);
        EXPECT_EQ(shown(w), m.after);
    }

    // A note changed on the menu saves with its customer left as stored.
    click(w, "cmdPrev");
    EXPECT_EQ(shown(w), "1|||1");
    const qint64 stored = scalar("SELECT CustomerID FROM Menus WHERE MenuID=?", {menus[1]}).toLongLong();
    child<QPlainTextEdit>(w, "txtNotes")->setPlainText("changed");
    w->setChanged(true);
    click(w, "cmdOK");
    EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {menus[1]}).toString(), "changed");
    EXPECT_EQ(scalar("SELECT CustomerID FROM Menus WHERE MenuID=?", {menus[1]}).toLongLong(), stored);
    EXPECT_EQ(goneMessages(), m_said);
}

} // namespace
