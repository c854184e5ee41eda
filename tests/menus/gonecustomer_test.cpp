// A menu whose customer is no longer on file, or marked deleted in the
// customer list, opens with the Customer box empty and says so once, however
// it is reached; navigation visits it in its place, a save keeps the customer
// as stored, and no customer box offers them.

#include "plannerfixture.h"

#include "menus/frmMenuList.h"
#include "platform/msgbox.h"
#include "sharedui/windowdirectory.h"

#include <QComboBox>
#include <QMessageBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QListView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTreeView>

#include <functional>

namespace {

const QString kGone = QStringLiteral("so the Customer box is empty");

// How the customer went: the row removed (another program), or marked
// deleted by the customer list's Delete.
enum class Gone { Removed, MarkedDeleted };

class GoneCustomerTest : public PlannerTest, public ::testing::WithParamInterface<Gone> {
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
        if (GetParam() == Gone::Removed)
            exec("DELETE FROM Customers WHERE CustomerID = ?", {bob});
        else
            exec("UPDATE Customers SET Deleted = -1 WHERE CustomerID = ?", {bob});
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

TEST_P(GoneCustomerTest, OpenedFromTheListAndWalkedItIsVisitedAndSaidOnce)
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

TEST_P(GoneCustomerTest, WalkedByDateItIsVisitedAndASaveKeepsTheCustomerAsStored)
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

// Calls back with each message box as it shows.
class BoxWatcher : public QObject {
public:
    explicit BoxWatcher(std::function<void(QMessageBox*)> seen) : m_seen(std::move(seen))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                m_seen(box);
        return false;
    }

private:
    std::function<void(QMessageBox*)> m_seen;
};

// Walking onto the menu of a gone customer, what stands behind the message
// as it shows is that menu's own: its date, the Customer box and header
// empty, its lines (never the menu walked from).
TEST_P(GoneCustomerTest, TheMessageStandsOverTheMenusOwnHeaderAndLines)
{
    addMenuLine(menus[1], 100003, 3);
    frmMenu* w = openMenu(menus[0]);
    const auto look = [w] {
        QStringList lines;
        for (QTreeWidgetItemIterator it(child<QTreeWidget>(w, "ListView1")); *it; ++it)
            lines << (*it)->text(0);
        return QStringList{child<QLineEdit>(w, "txtDate")->text(), child<QComboBox>(w, "dcCustomer")->currentText(),
                           child<QLineEdit>(w, "TxtCustomerFirstnLast")->text(), lines.join(u',')};
    };
    QList<QStringList> behind;   // what the window showed as each message came
    BoxWatcher watcher([&](QMessageBox* box) {
        if (box->text().contains(kGone))
            behind << look();
    });
    click(w, "cmdNext");
    const QStringList own = look();
    EXPECT_EQ(own[1], QString());
    EXPECT_EQ(own[2], QString());
    EXPECT_TRUE(own[3].contains(QStringLiteral("Beef Stew"))) << own[3].toStdString();
    click(w, "cmdNext");
    EXPECT_EQ(look()[1], QStringLiteral("Smith, Ann"));
    click(w, "cmdPrev");
    ASSERT_EQ(behind.size(), 2);
    EXPECT_EQ(behind[0], own);
    EXPECT_EQ(behind[1], own);
}

INSTANTIATE_TEST_SUITE_P(Ways, GoneCustomerTest, ::testing::Values(Gone::Removed, Gone::MarkedDeleted),
                         [](const auto& info) { return info.param == Gone::Removed ? "Removed" : "MarkedDeleted"; });

// What the Customer box and header show and offer on the customer's own menu
// and on another's, in es_ES, by what became of the customer.
class GoneCustomerShownTest : public PlannerTest {
protected:
    void TearDown() override
    {
        QLocale::setDefault(saved);
        PlannerTest::TearDown();
    }
    // The customers the box lists to pick from.
    static QString offered(frmMenu* w)
    {
        QStringList out;
        auto* combo = child<QComboBox>(w, "dcCustomer");
        auto* view = qobject_cast<QListView*>(combo->view());
        for (int i = 0; i < combo->count(); ++i)
            if (!view->isRowHidden(i) && (combo->model()->flags(combo->model()->index(i, 0)) & Qt::ItemIsEnabled))
                out << combo->itemText(i);
        return out.join(u'|');
    }
    QLocale saved;
};

TEST_F(GoneCustomerShownTest, TheBoxNeitherShowsNorOffersACustomerMarkedDeleted)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    exec("UPDATE Customers SET FirstName = 'Ann & Bea' WHERE CustomerID = ?", {ann});
    const qint64 anns = addMenu(ann, QDate::currentDate().addDays(4), "Ann's");
    const struct {
        const char* how;
        const char* sql;    // done to Bob's row
        const char* shown;  // his menu's box and header
        int said;           // messages on opening his menu
        const char* offered;
        QString message;
    } cases[] = {
        {"on file", "", "Bryant, Bob", 0, "Bryant, Bob|Smith, Ann & Bea", ""},
        {"marked deleted", "UPDATE Customers SET Deleted = -1 WHERE CustomerID = ?", "", 1, "Smith, Ann & Bea",
         "The customer of this menu, \"Bryant, Bob\", was removed from the customer list, so the Customer box is "
         "empty."},
        {"row removed", "DELETE FROM Customers WHERE CustomerID = ?", "", 1, "Smith, Ann & Bea",
         "The customer of this menu (customer %1) is no longer in the data file, so the Customer box is empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec("DELETE FROM Customers WHERE CustomerID <> ?", {ann});
        const qint64 bob = addCustomer("Bob", "Bryant");
        const qint64 his = addMenu(bob, QDate::currentDate().addDays(3), "his");
        addMenuLine(his, 100001, 3);
        if (*c.sql)
            exec(c.sql, {bob});
        const QString message = c.message.contains("%1") ? c.message.arg(bob) : c.message;
        ui->messages.clear();
        frmMenu* w = openMenu(his);
        EXPECT_EQ(child<QComboBox>(w, "dcCustomer")->currentText(), c.shown);
        EXPECT_EQ(child<QLineEdit>(w, "TxtCustomerFirstnLast")->text(), c.shown);
        EXPECT_EQ(ui->messages.size(), c.said);
        if (c.said)
            EXPECT_EQ(ui->messages.value(0).prompt, message);
        EXPECT_EQ(offered(w), c.offered);
        EXPECT_FALSE(w->bChanged);

        // A note saved keeps the customer as stored, and says nothing more.
        const QVariant stored = scalar("SELECT CustomerID FROM Menus WHERE MenuID=?", {his});
        child<QPlainTextEdit>(w, "txtNotes")->setPlainText("changed");
        click(w, "cmdOK");
        EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {his}).toString(), "changed");
        EXPECT_EQ(scalar("SELECT CustomerID FROM Menus WHERE MenuID=?", {his}), stored);
        EXPECT_EQ(ui->messages.size(), c.said);
        delete w;

        frmMenu* other = openMenu(anns);
        EXPECT_EQ(offered(other), c.offered);
        delete other;
    }
}

} // namespace
