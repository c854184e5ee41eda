// The menu list: searches by name and date range, the advanced search,
// sorting, delete and the picker.

#include "menufixture.h"
#include "boxkeys.h"
#include "sharedui/recordkeys.h"

#include <QFont>
#include <QTreeView>
#include "menus/frmAdvSearchMenu.h"
#include "menus/frmMenu.h"
#include "menus/frmMenuList.h"
#include "sharedui/windowdirectory.h"
#include "reports/frmReports.h"
#include "platform/msgbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

namespace {

// Drives the menu list window through a fixture that seeds two customers whose last names hold a
// single quote, double quotes and a percent sign, so every name search and customer column check
// meets those characters. Each test adds menus through the fixture, opens a list with openList,
// and reads the results tree through listedIds, which turns the menu-number column into sorted IDs
// so assertions do not depend on display order. Prompts and modal dialogs are answered by setting
// ui->msgAnswers or ui->modalHandlers before the click that raises them, and ui->messages records
// what was shown. The last tests check the advanced search dialog's SQL clauses on their own and
// the record keys reached from the search boxes.
class MenuListTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ann = addCustomer(QStringLiteral("Ann"), QStringLiteral("O'Brien"));
        bob = addCustomer(QStringLiteral("Bob"), QStringLiteral("Say \"Hi\" 50%"));
    }
    frmMenuList* openList(bool picker = false)
    {
        // bSelectMode is set before show(), and the picker test reads button visibility right
        // after this returns.
        auto* w = new frmMenuList;
        w->bSelectMode = picker;
        w->show();
        return w;
    }
    static QTreeView* results(QWidget* w) { return w->findChild<QTreeView*>(QStringLiteral("lvResults")); }
    // Column 2 holds the menu number padded with zeros to four digits, e.g. 3 shows as "0003".
    // toInt drops the padding, and the sort makes results independent of the list's order, so
    // expected lists must be given in ascending ID order.
    QList<qint32> listedIds(QWidget* w)
    {
        QList<qint32> ids;
        for (const QString& s : rowTexts(results(w), 2))
            ids << s.toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Customer IDs filled in by SetUp and used as the owners of every menu added.
    qint64 ann = 0, bob = 0;
};

TEST_F(MenuListTest, ServiceDateFiltersCoverTheirDaysAndOnlySearchRefreshes)
{
    const QDate today = QDate::currentDate();
    QMap<int, qint64> menu;   // offset in days -> MenuID
    // Menus dated from 9 days back to 8 days ahead; each filter below picks a subset of these
    // offsets.
    for (int d : {-9, -8, -1, 0, 7, 8})
        menu[d] = addMenu(ann, today.addDays(d));
    // A 1970 menu matches none of the filters tried and shows up only after Reset.
    const qint64 ancient = addMenu(bob, QDate(1970, 5, 1));

    frmMenuList* w = openList();
    // With no search run yet, only menus dated today or later are listed.
    EXPECT_EQ(listedIds(w), (QList<qint32>{qint32(menu[0]), qint32(menu[7]), qint32(menu[8])}));
    EXPECT_EQ(child<QLabel>(w, "lblTotal")->text(), "Menus:3");

    struct Case {
        int entry;
        QList<int> days;
    };
    // Each case pairs a combo index with the offsets its search returns. Index 1 keeps all six but
    // not the 1970 menu, index 2 keeps 0 and 7 but not 8, index 3 keeps -8 and -1 but not -9, and
    // index 0 returns to today onward.
    const Case cases[] = {{1, {-9, -8, -1, 0, 7, 8}}, {2, {0, 7}}, {3, {-8, -1}}, {0, {0, 7, 8}}};
    auto* combo = child<QComboBox>(w, "comboServiceDate");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        combo->setCurrentIndex(c.entry);
        QList<qint32> expected;
        for (int d : c.days)
            expected << qint32(menu[d]);
        // Only the search click re-runs the query, so the list is read after it.
        click(w, "cmdSearch");
        EXPECT_EQ(listedIds(w), expected);
    }
    // Choosing a filter alone leaves the list as it is.
    combo->setCurrentIndex(1);
    // Still the 3 rows from the index 0 search, though index 1 would have listed 6.
    EXPECT_EQ(listCount(results(w)), 3);
    EXPECT_FALSE(child<QDateEdit>(w, "txtDate1")->isEnabled());
    // Index 4 is the entry that enables the custom date box; index 1 leaves it disabled.
    combo->setCurrentIndex(4);
    EXPECT_TRUE(child<QDateEdit>(w, "txtDate1")->isEnabled());

    // Reset lists every menu, whatever its date.
    click(w, "cmdReset");
    EXPECT_EQ(listCount(results(w)), 7);
    // Rows are looked up by their shown text, so the ID is formatted with four-digit zero padding
    // exactly as column 2 displays it.
    EXPECT_GE(listRowOf(results(w), QStringLiteral("%1").arg(ancient, 4, 10, QLatin1Char('0')), 2), 0);

    // Today's menu is bold, yesterday's is not.
    const int todays = listRowOf(results(w), QStringLiteral("%1").arg(menu[0], 4, 10, QLatin1Char('0')), 2);
    const int yesterdays = listRowOf(results(w), QStringLiteral("%1").arg(menu[-1], 4, 10, QLatin1Char('0')), 2);
    ASSERT_GE(todays, 0);
    ASSERT_GE(yesterdays, 0);
    EXPECT_TRUE(listCell(results(w), todays).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(listCell(results(w), yesterdays).data(Qt::FontRole).value<QFont>().bold());
    // Column 1 joins first and last name with one space, and the apostrophe comes through as
    // typed.
    EXPECT_EQ(listText(results(w), todays, 1), "Ann O'Brien");
}

TEST_F(MenuListTest, TypedNamesAreLiteralsWithWildcards)
{
    const QDate today = QDate::currentDate();
    const qint64 a = addMenu(ann, today);
    const qint64 b = addMenu(bob, today);
    frmMenuList* w = openList();
    auto* name = child<QLineEdit>(w, "txtLastName");
    struct Case {
        const char* text;
        QList<qint32> ids;
    };
    const Case cases[] = {
        {"O'Brien", {qint32(a)}},          // a quote matches itself
        {"\"Hi\"", {qint32(b)}},            // so does a double quote
        {"50%", {qint32(b)}},
        {"b%n", {qint32(a)}},               // "%" stays a wildcard
        {"x' OR 1=1 OR '", {}},             // text, not SQL
        {"ann", {qint32(a)}},               // first names too, any case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        name->setText(QString::fromUtf8(c.text));
        click(w, "cmdSearch");
        // No error message for any of these inputs, so quotes and SQL-like text reach the query as
        // plain text.
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_EQ(listedIds(w), c.ids);
    }
    // The SQL-like case changed no rows: both menus are still stored.
    EXPECT_EQ(scalar("SELECT count(*) FROM Menus").toInt(), 2);
    name->setText("nobody");
    click(w, "cmdSearch");
    EXPECT_EQ(child<QLabel>(w, "lblTotal")->text(), "Menus:0");
    // With no rows to act on, the select-all action is disabled.
    EXPECT_FALSE(child<QAction>(w, "mnuSelectAll")->isEnabled());
}

TEST_F(MenuListTest, DateColumnSortsByDateAndOtherColumnsByText)
{
    const QDate today = QDate::currentDate();
    addMenu(ann, today.addDays(1));
    addMenu(bob, today.addDays(30));
    addMenu(ann, today.addDays(400));
    frmMenuList* w = openList();
    QTreeView* lv = results(w);
    // On opening the rows come newest first, so the date texts descend.
    const QStringList newestFirst = rowTexts(lv, 3);
    ASSERT_EQ(newestFirst.size(), 3);
    EXPECT_GT(newestFirst[0], newestFirst[1]);
    EXPECT_GT(newestFirst[1], newestFirst[2]);
    // Each click on header section 0 flips the date order: the first reverses it, the second
    // restores it.
    lv->header()->sectionClicked(0);
    QStringList reversed = newestFirst;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(rowTexts(lv, 3), reversed);
    lv->header()->sectionClicked(0);
    EXPECT_EQ(rowTexts(lv, 3), newestFirst);
    // Section 1 sorts by the customer name text: the first click puts Ann on top, the next puts
    // Bob.
    lv->header()->sectionClicked(1);
    EXPECT_EQ(rowTexts(lv, 1).first(), "Ann O'Brien");
    lv->header()->sectionClicked(1);
    EXPECT_EQ(rowTexts(lv, 1).first(), "Bob Say \"Hi\" 50%");
}

// The menu number sorts by its value both ways: 12345 after 9999, as text it
// would come before it.
TEST_F(MenuListTest, TheNumberColumnSortsByItsValue)
{
    // Inserted directly with chosen IDs of one, two, four and five digits; all dated 5 days ahead
    // so the default list shows them.
    for (const qint64 id : {12345, 3, 9999, 12})
        exec(QStringLiteral("INSERT INTO Menus (MenuID, CustomerID, \"Date\", SubTotal, Tax, Total) "
                            "VALUES (?, ?, ?, 0, 0, 0)"),
             {id, ann, QDate::currentDate().addDays(5).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
    frmMenuList* w = openList();
    QTreeView* lv = results(w);
    lv->header()->sectionClicked(2);
    // Padding covers 3, 12 and 9999, but 12345 shows unpadded and would sort first as text; the
    // expected order is numeric in both directions.
    EXPECT_EQ(rowTexts(lv, 2), (QStringList{"0003", "0012", "9999", "12345"}));
    lv->header()->sectionClicked(2);
    EXPECT_EQ(rowTexts(lv, 2), (QStringList{"12345", "9999", "0012", "0003"}));
}

TEST_F(MenuListTest, DeleteRemovesMenusWithEverythingUnderThem)
{
    const QDate today = QDate::currentDate();
    const qint64 keep = addMenu(ann, today);
    const qint64 gone = addMenu(bob, today.addDays(1));
    // Both menus get one row in every child table, with addMenuLine supplying the RecipesToMenus
    // row, so the delete can be checked to touch only the selected menu.
    for (qint64 m : {keep, gone}) {
        addMenuLine(m, 1, 1);
        exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'x', 1)", {m});
        exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, StoreSectionID) VALUES (?, 'x', 2)", {m});
    }
    frmMenuList* w = openList();
    selectRow(results(w), QStringLiteral("%1").arg(gone, 4, 10, QLatin1Char('0')), 2);
    // No at the confirmation leaves the menu stored; the prompt must match exactly, spelling
    // included.
    ui->msgAnswers = {vbNo};
    click(w, "cmdDelete");
    EXPECT_EQ(count("Menus", gone), 1);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, "Delete Menu");
    EXPECT_EQ(ui->messages[0].prompt, "Are you sure you want to permanently delete the selected menus(s)?\r\n"
                                      "Deleteing Menus will also delete any associated shopping lists.");
    ui->msgAnswers = {vbYes};
    click(w, "cmdDelete");
    // Yes removes the selected menu from all four tables while the other menu keeps one row in
    // each.
    for (const char* table : {"Menus", "RecipesToMenus", "MenuBilling", "MenuShoppingItems"}) {
        EXPECT_EQ(count(table, gone), 0) << table;
        EXPECT_EQ(count(table, keep), 1) << table;
    }
    EXPECT_EQ(listedIds(w), QList<qint32>{qint32(keep)});
}

TEST_F(MenuListTest, AFailingDeleteKeepsEveryTableWhole)
{
    const qint64 m = addMenu(ann, QDate::currentDate());
    addMenuLine(m, 1, 1);
    exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'x', 1)", {m});
    // The trigger makes any delete from MenuBilling abort, so the menu delete fails at that table.
    exec("CREATE TRIGGER noBillingDelete BEFORE DELETE ON MenuBilling BEGIN SELECT RAISE(ABORT, 'locked'); END");
    frmMenuList* w = openList();
    selectRow(results(w), QStringLiteral("%1").arg(m, 4, 10, QLatin1Char('0')), 2);
    ui->msgAnswers = {vbYes};
    click(w, "cmdDelete");
    // The first message is the confirmation, the second the failure report naming the table and
    // starting the error text.
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_TRUE(ui->messages[1].prompt.startsWith("Delete from MenuBilling was unsuccessful.\rError "));
    // Every table still holds the menu's row, whether it would be deleted before or after
    // MenuBilling, and the list still shows it.
    for (const char* table : {"Menus", "RecipesToMenus", "MenuBilling"})
        EXPECT_EQ(count(table, m), 1) << table;
    EXPECT_EQ(listCount(results(w)), 1);
}

TEST_F(MenuListTest, PickerHandsBackTheSelectedMenusTopFirst)
{
    const QDate today = QDate::currentDate();
    const qint64 later = addMenu(ann, today.addDays(5));
    const qint64 sooner = addMenu(bob, today.addDays(1));
    frmMenuList* w = openList(true);
    EXPECT_TRUE(child<QWidget>(w, "cmdSelect")->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "cmdNew")->isVisible());
    // Nothing is selected yet, so Select is disabled.
    EXPECT_FALSE(child<QWidget>(w, "cmdSelect")->isEnabled());
    results(w)->selectAll();
    // Even with rows selected, the record actions stay disabled in picker mode.
    for (const char* a : {"mnuRecNew", "mnuRecEdit", "mnuRecDelete", "mnuRecCopy"})
        EXPECT_FALSE(child<QAction>(w, a)->isEnabled()) << a;
    click(w, "cmdSelect");
    EXPECT_TRUE(w->bok);
    // IDs come in row order, top first: the later menu is on top because the list runs newest
    // first.
    EXPECT_EQ(w->pcSelectedIDs, (QList<qint32>{qint32(later), qint32(sooner)}));
    EXPECT_FALSE(w->isVisible());

    frmMenuList* esc = openList(true);
    // bok is preset to true to prove that Escape clears it as well as hiding the window.
    esc->bok = true;
    QTest::keyClick(results(esc), Qt::Key_Escape);
    EXPECT_FALSE(esc->isVisible());
    EXPECT_FALSE(esc->bok);
}

TEST_F(MenuListTest, AdvancedSearchFindsNotesAndRecipesOnce)
{
    const QDate today = QDate::currentDate();
    addRecipe({100001, "Beef Stew"});
    // A recipe name with double quotes tests quoting in the recipe search.
    addRecipe({100002, "Beef \"Pie\""});
    const qint64 both = addMenu(ann, today.addDays(-30), "deliver early");
    addMenuLine(both, 100001, 1);
    addMenuLine(both, 100002, 1);
    const qint64 none = addMenu(bob, today.addDays(2), "nothing");
    const qint64 pie = addMenu(bob, today.addDays(3));
    addMenuLine(pie, 100002, 2);
    // The menu with neither the note nor any recipe line is kept only so that it must never match.
    Q_UNUSED(none);

    frmMenuList* w = openList();
    struct Case {
        const char* notes;
        const char* recipe;
        QList<qint32> ids;
        bool ok;
    };
    // listedIds keeps duplicates, so a menu with two matching recipe lines, like both under
    // "beef", would fail the comparison if listed twice. The cancelled case expects the list from
    // the case before it.
    const Case cases[] = {
        {"", "beef", {qint32(both), qint32(pie)}, true},
        {"", "\"Pie\"", {qint32(both), qint32(pie)}, true},
        {"early", "", {qint32(both)}, true},
        {"early", "x", {qint32(both)}, false},   // cancelled: the list stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.notes) + "/" + c.recipe);
        const QList<qint32> before = listedIds(w);
        // The handler runs when the dialog opens and closes it itself, so the click below returns
        // with the search applied or cancelled; it is replaced each round before the click.
        ui->modalHandlers["frmAdvSearchMenu"] = [&](QWidget* dlg) {
            child<QLineEdit>(dlg, "txtNotes")->setText(QString::fromUtf8(c.notes));
            child<QLineEdit>(dlg, "txtRecipe")->setText(QString::fromUtf8(c.recipe));
            click(dlg, c.ok ? "cmdOK" : "cmdCancel");
        };
        click(w, "cmdAdvancedSearch");
        EXPECT_EQ(listedIds(w), c.ok ? c.ids : before);
        EXPECT_EQ(rowTexts(results(w), 2).size(), listedIds(w).size());
    }
}

TEST_F(MenuListTest, TwoSelectedRowsEditTheLowerAndPrintItFirst)
{
    const QDate today = QDate::currentDate();
    const qint64 upper = addMenu(ann, today.addDays(9));   // newest first: the top row
    const qint64 lower = addMenu(bob, today.addDays(1));
    frmMenuList* w = openList();
    QTreeView* lv = results(w);
    lv->selectAll();
    // Newest first puts upper, 9 days ahead, above lower, 1 day ahead.
    EXPECT_EQ(rowTexts(lv, 2), (QStringList{QStringLiteral("%1").arg(upper, 4, 10, QLatin1Char('0')),
                                            QStringLiteral("%1").arg(lower, 4, 10, QLatin1Char('0'))}));
    QString selection;
    // Reads the filter handed to the report chooser, then closes it so the click returns.
    ui->modalHandlers["frmReports"] = [&](QWidget* chooser) {
        selection = qobject_cast<frmReports*>(chooser)->sPassedFilter;
        chooser->close();
    };
    click(w, "cmdPrint");
    // The filter lists IDs from the bottom row up, lower first.
    EXPECT_EQ(selection, QStringLiteral("%1,%2").arg(lower).arg(upper));
    EXPECT_TRUE(w->isVisible());
    // Edit opens the planner on the lower of the two selected rows and hides the list.
    click(w, "cmdEdit");
    EXPECT_FALSE(w->isVisible());
    frmMenu* planner = windowOf<frmMenu>(windowDirectory().fMenu);
    ASSERT_NE(planner, nullptr);
    EXPECT_EQ(planner->plEditID, lower);
    planner->close();

    // Closing saves the placement under the list's keys.
    w->close();
    EXPECT_TRUE(ui->settings.contains("Settings/MLstWidth"));
}

TEST(AdvSearchMenuClauses, AllDatesGiveTheDateConditionOnly)
{
    frmAdvSearchMenu dlg;
    // OK with untouched fields keeps the default date span, so the WHERE clause carries only the
    // date range and no notes or recipe conditions.
    child<QAbstractButton>(&dlg, "cmdOK")->click();
    EXPECT_TRUE(dlg.bok);
    EXPECT_EQ(dlg.sTableClause, "(Menus LEFT JOIN customers ON menus.customerid=customers.customerid) ");
    EXPECT_EQ(dlg.sWhereClause,
              "WHERE (menus.date >= '1981-01-01 00:00:00' AND menus.date <= '3010-12-31 23:59:59') ");
}

} // namespace

TEST_F(MenuListTest, TheRecordKeysWorkFromTheSearchAndDateBoxesAsFromTheList)
{
    const qint64 menu = addMenu(ann, QDate::currentDate().addDays(1));
    frmMenuList* w = openList();
    expectBoxesLeaveKeys(w, {"txtLastName", "comboServiceDate", "txtDate1", "txtDate2"}, recordKeys());
    // Ctrl+E with focus in the list or in the name box opens the planner on the selected menu.
    for (const char* from : {"lvResults", "txtLastName"}) {
        SCOPED_TRACE(from);
        // Shown and activated each round because opening the planner hides the list, as Edit does
        // in the test above.
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        results(w)->clearSelection();
        selectListRow(results(w), 0);
        child<QWidget>(w, from)->setFocus();
        QTest::keyClick(w->windowHandle(), Qt::Key_E, Qt::ControlModifier);
        frmMenu* planner = windowOf<frmMenu>(windowDirectory().fMenu);
        ASSERT_NE(planner, nullptr);
        EXPECT_EQ(planner->plEditID, menu);
        planner->close();
        // Runs pending deferred deletions so the closed planner is gone before the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
