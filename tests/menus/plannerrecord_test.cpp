// The planner reads only the menu it shows: its billing rows and shopping
// items, what a save writes back, navigation over all menus by date, and
// menus deleted while the planner is open.

#include "plannerfixture.h"
#include "menus/menurecord.h"
#include "menus/menustore.h"
#include "platform/msgbox.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// Adds billing rows and shopping items straight to the database, and reads back the planner's
// billing grid, the stored bill and the planner's own walk order.
class PlannerRecordTest : public PlannerTest {
protected:
    void addBilling(qint64 menu, const QString& name, double charge)
    {
        exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?,?,?)", {menu, name, charge});
    }
    // Sections 2 (Produce - Vegetables, order 1) and 8 (Bakery, order 6).
    void addItem(qint64 menu, const QString& name, int section, bool include = true)
    {
        // include is stored as -1 for true and 0 for false; every item is one cup, used in Roast
        // Chicken.
        exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, TextAmount, Amount, include, unit, usedInTitle, "
             "StoreSectionID) VALUES (?,?,'1',1,?,'cup','Roast Chicken',?)",
             {menu, name, include ? -1 : 0, section});
    }
    static QStringList bill(QWidget* w)
    {
        // Each row reads as name|charge as the grid displays it, so the currency formatting is
        // part of the comparison, e.g. "Delivery|$12.50".
        auto* grid = w->findChild<QTableWidget*>("msfgBilling");
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, 0)->text() + "|" + grid->item(r, 1)->text();
        return out;
    }
    QStringList storedBill(qint64 menu)
    {
        RecordSet& rs = DataEnvironment::runAdHoc(
            VederID().rsSelectQuery(), "SELECT ItemName, ItemCharge FROM MenuBilling WHERE MenuID=? ORDER BY ID", {menu});
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + "|" + QString::number(rs.value(1).toDouble());
        rs.close();
        return out;
    }
    // The menus in the order the walk visits them from First on, until it wraps.
    static QList<qint32> walk(frmMenu* w)
    {
        QList<qint32> ids;
        click(w, "cmdFirst");
        // The walk stops at the first id seen twice, which is where Next wraps back; the cap of 20
        // ends a walk that never returns to a menu already visited.
        while (!ids.contains(w->plEditID) && ids.size() < 20) {
            ids << w->plEditID;
            click(w, "cmdNext");
        }
        return ids;
    }
};

// The single-menu readers must give, for menu a, what the MenuLookup command gives for that menu
// among all menus, child chapters included; menu b's billing row and item are the ones that must
// be left out.
TEST_F(PlannerRecordTest, TheMenuAloneReadsAsTheSharedCommandReadsItAmongAllMenus)
{
    const qint64 a = addMenu(ann, QDate(2030, 5, 1), "a");
    const qint64 b = addMenu(ann, QDate(2030, 4, 1), "b");
    addBilling(b, "Other menu", 5);
    addBilling(a, "Service", 100);
    addBilling(a, "Delivery", 12.5);
    addItem(a, "Flour", 8);
    // Carrots is stored with include off but must still be read, so it counts among a's three
    // items.
    addItem(a, "Carrots", 2, false);
    addItem(a, "Broccoli", 2);
    addItem(b, "Milk", 2);

    exec("UPDATE Menus SET BillingNotes='Pay by Friday', ShoppingNotes='Organic', SubTotal=112.5, Tax=1.005, "
         "Total=113.505 WHERE MenuID=?", {a});

    DataEnvironment& env = VederID();
    RecordSet& all = env.run("MenuLookup");
    ASSERT_TRUE(all.find(QStringLiteral("MenuID = %1").arg(a)));
    MenuDocument one;
    ASSERT_TRUE(readMenuRow(env.deVidur(), qint32(a), one));
    EXPECT_EQ(one.menuId, a);
    EXPECT_EQ(one.customerId, all.value("CustomerID").toInt());
    EXPECT_EQ(one.date, QDate(2030, 5, 1));
    EXPECT_EQ(one.note, all.value("Note").toString());
    EXPECT_EQ(one.billingNotes, all.value("BillingNotes").toString());
    EXPECT_EQ(one.shoppingNotes, all.value("ShoppingNotes").toString());
    EXPECT_EQ(one.subTotal.amount(), all.value("SubTotal").toDouble());
    // The tax is checked against the value written, 1.005, so its third decimal must survive the
    // read.
    EXPECT_EQ(one.tax.amount(), 1.005);
    EXPECT_EQ(one.total.amount(), all.value("Total").toDouble());
    // The billing rows and shopping items, read apart, are the command's chapters.
    QStringList bill;
    for (const BillingLine& line : readBilling(env.deVidur(), qint32(a)))
        bill << line.itemName + "|" + QString::number(line.charge.amount());
    QStringList chapter;
    RecordSet& bills = all.child("MenuBilling");
    for (bills.moveFirst(); !bills.eof(); bills.moveNext())
        chapter << bills.value("ItemName").toString() + "|" + QString::number(bills.value("ItemCharge").toDouble());
    EXPECT_EQ(bill, chapter);
    // Only a's two rows; b's "Other menu" is not among them.
    EXPECT_EQ(bill.size(), 2);
    QStringList items;
    for (const ShoppingItem& item : readShoppingItems(env.deVidur(), qint32(a)))
        items << QStringList{item.name, item.amountText, item.unit, item.usedIn, QString::number(item.amount),
                             QString::number(item.sectionId), item.sectionName, QString::number(item.sectionOrder),
                             QString::number(item.include)}
                     .join('|');
    chapter.clear();
    RecordSet& shopping = all.child("MenuLookupShoppingItems");
    for (shopping.moveFirst(); !shopping.eof(); shopping.moveNext())
        chapter << QStringList{shopping.value("ItemName").toString(), shopping.value("TextAmount").toString(),
                               shopping.value("unit").toString(), shopping.value("usedInTitle").toString(),
                               QString::number(shopping.value("Amount").toDouble()),
                               shopping.value("StoreSectionID").toString(), shopping.value("SectionName").toString(),
                               shopping.value("SectionOrder").toString(),
                               QString::number(shopping.value("include").toInt() != 0)}
                       .join('|');
    EXPECT_EQ(items, chapter);
    EXPECT_EQ(items.size(), 3);
    all.close();

    // An id with no menu makes readMenuRow return false.
    EXPECT_FALSE(readMenuRow(env.deVidur(), 999999, one));
}

// Opening a menu shows only its own billing and shopping rows, and each save writes back only that
// menu's rows.
TEST_F(PlannerRecordTest, BillingRowsAndShoppingItemsOfTheShownMenuSurviveSaveAndReopen)
{
    const qint64 other = addMenu(ann, QDate::currentDate().addDays(1), "other");
    addBilling(other, "Other menu", 5);
    addItem(other, "Milk", 2);
    const qint64 m = addMenu(ann, QDate::currentDate(), "mine");
    addBilling(m, "Service", 100);
    addBilling(m, "Delivery", 12.5);
    addItem(m, "Flour", 8);
    addItem(m, "Carrots", 2, false);

    frmMenu* w = openMenu(m);
    // After the stored rows the grid ends with an empty row priced $0.00.
    EXPECT_EQ(bill(w), (QStringList{"Service|$100.00", "Delivery|$12.50", "|$0.00"}));
    // Items sit under upper-cased section headers in section order, Produce - Vegetables (order 1)
    // before Bakery (order 6), even though Flour was added first; Carrots is listed although its
    // include is off.
    EXPECT_EQ(rowTexts(shopping(w)), (QStringList{"PRODUCE - VEGETABLES", "Carrots", "BAKERY", "Flour"}));

    // A changed bill and a deleted item are written for this menu alone.
    child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);
    auto* grid = w->findChild<QTableWidget*>("msfgBilling");
    grid->setCurrentCell(1, 0);
    // The click is emitted by hand so the planner takes row 1, Delivery, into txtBilling; Return
    // then writes the edited name back to that row.
    Q_EMIT grid->cellClicked(1, 0);
    w->findChild<QLineEdit*>("txtBilling")->setText("Delivery far");
    QTest::keyClick(w->findChild<QLineEdit*>("txtBilling"), Qt::Key_Return);
    selectRow(shopping(w), "Carrots");
    click(w, "cmdDeleteFromShoppingList");
    child<QPlainTextEdit>(w, "txtNotes")->setPlainText("mine, saved");
    click(w, "cmdOK");
    EXPECT_FALSE(w->bChanged);
    // The renamed row keeps its 12.5 charge, the empty grid row is not stored, and the other
    // menu's bill is left as it was.
    EXPECT_EQ(storedBill(m), (QStringList{"Service|100", "Delivery far|12.5"}));
    EXPECT_EQ(storedBill(other), (QStringList{"Other menu|5"}));
    // Only Flour remains for this menu, while the other menu keeps its Milk.
    EXPECT_EQ(count("MenuShoppingItems", m), 1);
    EXPECT_EQ(count("MenuShoppingItems", other), 1);

    // Saving again after the save reads the rows written, not the ones first read.
    child<QPlainTextEdit>(w, "txtNotes")->setPlainText("mine, saved twice");
    click(w, "cmdOK");
    EXPECT_EQ(storedBill(m), (QStringList{"Service|100", "Delivery far|12.5"}));
    EXPECT_EQ(count("MenuShoppingItems", m), 1);
    w->close();

    frmMenu* again = openMenu(m);
    EXPECT_EQ(child<QPlainTextEdit>(again, "txtNotes")->toPlainText(), "mine, saved twice");
    EXPECT_EQ(bill(again), (QStringList{"Service|$100.00", "Delivery far|$12.50", "|$0.00"}));
    EXPECT_EQ(rowTexts(shopping(again)), (QStringList{"BAKERY", "Flour"}));
    // The item count box shows the one item left.
    EXPECT_EQ(child<QLineEdit>(again, "txtNumShoppingItems")->text(), "1");
}

// The planner's own walk must visit menus in the order that a clone of MenuLookup sorted by date
// gives, ties and a missing date included.
TEST_F(PlannerRecordTest, OwnNavigationRunsOverAllMenusByDateAsTheFullSetSortedByDate)
{
    // Out of date order on file; two on one day; one without a date.
    const qint64 late = addMenu(ann, QDate(2030, 3, 1), "late");
    const qint64 early = addMenu(ann, QDate(2030, 1, 1), "early");
    const qint64 tie2 = addMenu(ann, QDate(2030, 2, 1), "tie 2");
    const qint64 tie1 = addMenu(ann, QDate(2030, 2, 1), "tie 1");
    // Renumbering tie 1 to 50 gives it the higher id on the shared date, which puts it after tie
    // 2.
    exec("UPDATE Menus SET MenuID = 50 WHERE MenuID = ?", {tie1});   // a later id on the same day
    const qint64 undated = addMenu(ann, QDate(2030, 6, 1), "undated");
    // The menu with a NULL date sorts before every dated one.
    exec("UPDATE Menus SET \"Date\" = NULL WHERE MenuID = ?", {undated});

    // The order a clone of every menu sorted by date gives.
    RecordSet& all = VederID().run("MenuLookup");
    std::unique_ptr<RecordSet> byDate = all.clone();
    byDate->setSort("date");
    QList<qint32> expected;
    for (byDate->moveFirst(); !byDate->eof(); byDate->moveNext())
        expected << byDate->value("MenuID").toInt();
    byDate.reset();
    all.close();
    // The NULL date comes first, then ascending dates, with the 2030-02-01 tie ordered tie2 then
    // 50.
    ASSERT_EQ(expected, (QList<qint32>{qint32(undated), qint32(early), qint32(tie2), 50, qint32(late)}));

    frmMenu* w = openMenu(tie2);
    // The walk starts from cmdFirst, so opening on tie2 does not change the order it reports.
    EXPECT_EQ(walk(w), expected);
    click(w, "cmdLast");
    EXPECT_EQ(w->plEditID, late);
    click(w, "cmdNext");   // wraps to the first
    EXPECT_EQ(w->plEditID, undated);
    click(w, "cmdPrev");   // and back round to the last
    EXPECT_EQ(w->plEditID, late);
    // The menu action moves back just as cmdPrev does, from late to 50.
    trigger(w, "mnuNavPrev");
    EXPECT_EQ(w->plEditID, 50);
    EXPECT_EQ(child<QPlainTextEdit>(w, "txtNotes")->toPlainText(), "tie 1");

    // A menu moved to another date is walked from its new place.
    exec("UPDATE Menus SET \"Date\" = '2029-12-01 00:00:00' WHERE MenuID = 50");
    click(w, "cmdNext");
    EXPECT_EQ(w->plEditID, early);
    click(w, "cmdPrev");
    EXPECT_EQ(w->plEditID, 50);
    click(w, "cmdPrev");
    EXPECT_EQ(w->plEditID, undated);
}

// Covers a menu that is missing when opened, menus deleted during the planner's own walk, and a
// deleted menu still held in a caller's record set.
TEST_F(PlannerRecordTest, MenusDeletedElsewhereAreToldOrPassed)
{
    const qint64 first = addMenu(ann, QDate(2030, 1, 1), "first");
    const qint64 second = addMenu(ann, QDate(2030, 2, 1), "second");
    const qint64 third = addMenu(ann, QDate(2030, 3, 1), "third");

    // Opening a menu that is gone.
    auto* gone = new frmMenu;
    gone->prepare("edit", 999, nullptr);
    // prepare on an id that has no menu cancels the window and tells the user.
    EXPECT_TRUE(gone->cancelled());
    EXPECT_EQ(ui->messages.last().prompt, "This menu is no longer on file.");
    delete gone;

    // The planner's own walk passes a menu deleted meanwhile, and goes on from
    // one deleted under it.
    frmMenu* w = openMenu(first);
    exec("DELETE FROM Menus WHERE MenuID = ?", {second});
    // Next from first passes the deleted second and lands on third.
    click(w, "cmdNext");
    EXPECT_EQ(w->plEditID, third);
    exec("DELETE FROM Menus WHERE MenuID = ?", {third});
    // Third is deleted while it is shown, and Prev goes on from its place to first.
    click(w, "cmdPrev");
    EXPECT_EQ(w->plEditID, first);
    w->close();

    // A list's set still holds a menu deleted meanwhile: told, and the planner
    // keeps the menu it shows.
    const qint64 fourth = addMenu(ann, QDate(2030, 4, 1), "fourth");
    // A caller's RecordSet, sorted newest first and positioned on fourth, is handed to prepare so
    // the planner moves through that set instead of its own walk.
    RecordSet nav(&VederID().deVidur());
    nav.setSource("SELECT * FROM Menus");
    nav.open();
    nav.setSort("date DESC");
    nav.find(QStringLiteral("MenuID=%1").arg(fourth));
    auto* listed = new frmMenu;
    listed->prepare("edit", qint32(fourth), &nav);
    listed->show();
    // The set was read before this delete, so it still holds first, the row after fourth in date
    // DESC order.
    exec("DELETE FROM Menus WHERE MenuID = ?", {first});
    const int shown = ui->messages.size();
    click(listed, "cmdNext");
    ASSERT_EQ(ui->messages.size(), shown + 1);
    EXPECT_EQ(ui->messages.last().prompt, "This menu is no longer on file.");
    // The planner stays on fourth, with its note still shown, rather than showing a menu that is
    // gone.
    EXPECT_EQ(listed->plEditID, fourth);
    EXPECT_EQ(child<QPlainTextEdit>(listed, "txtNotes")->toPlainText(), "fourth");
    // Next from the deleted row's place passes the end of the set and wraps back to its first row,
    // fourth.
    click(listed, "cmdNext");   // wraps to the list's first row
    EXPECT_EQ(listed->plEditID, fourth);
    listed->close();
}

} // namespace
