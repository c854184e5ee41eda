// The menu module through the main window: the View command, New and Edit
// from the list, the upcoming menus, printing and keyboard use.

#include <QTreeView>
#include "../menus/plannerfixture.h"
#include "app/frmMain.h"
#include "menus/frmMenuList.h"
#include "platform/msgbox.h"
#include "reports/frmReports.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVariant>

#include <functional>

namespace {

// Fixture for tests that open the menu module from a fresh main window; main is a QPointer, so it
// reads null once the window is destroyed, and the tests use it to check whether the window is
// still there.
class MenuModuleTest : public PlannerTest {
protected:
    void TearDown() override
    {
        // Deleting through the QPointer is harmless when the window is already gone, because
        // data() then returns null and deleting null does nothing.
        delete main.data();
        PlannerTest::TearDown();
    }
    // Each call builds a new main window and fires the View Menus action on it. It returns the
    // list that the main window keeps in fMenuList, or nullptr when that is not a frmMenuList.
    frmMenuList* openModule()
    {
        main = new frmMain;
        // With delete-on-close turned off, closing the window, as the exit does, keeps the object
        // alive, so checks such as main->isVisible() still read a live widget until TearDown or
        // the test deletes it.
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->show();
        trigger(main, "mnuViewMenus");
        return qobject_cast<frmMenuList*>(main->fMenuList.data());
    }
    QPointer<frmMain> main;
};

TEST_F(MenuModuleTest, NewFromTheListOpensThePlannerAndShowsTheListAgain)
{
    frmMenuList* list = openModule();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // Cancelling the new-menu dialog closes the planner at once.
    ui->modalHandlers["frmMenuNew"] = [](QWidget* dlg) { click(dlg, "cmdCancel"); };
    click(list, "cmdNew");
    QApplication::processEvents();
    // fMenu goes null once the planner closes, so a cancelled dialog leaves no planner behind.
    EXPECT_TRUE(main->fMenu.isNull());
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(ui->messages.isEmpty());

    // This time a service date of tomorrow is picked and OK is pressed, so the planner opens on a
    // new menu.
    ui->modalHandlers["frmMenuNew"] = [](QWidget* dlg) {
        child<ServiceDateBox>(dlg, "DTPicker1")->setDate(QDate::currentDate().addDays(1));
        click(dlg, "cmdOK");
    };
    click(list, "cmdNew");
    auto* planner = qobject_cast<frmMenu*>(main->fMenu.data());
    ASSERT_NE(planner, nullptr);
    // The list is hidden while a planner opened through New is up.
    EXPECT_FALSE(list->isVisible());
    // F3 brings up the open planner rather than the list.
    main->mnuViewMenus_Click();
    EXPECT_TRUE(planner->isVisible());
    EXPECT_FALSE(list->isVisible());
    // Adding a recipe and pressing OK saves the menu, which gives plEditID the stored menu's ID;
    // it is read before the close.
    addFromResults(planner, {"Roast Chicken"});
    click(planner, "cmdOK");
    const qint32 id = planner->plEditID;
    planner->close();
    QApplication::processEvents();
    EXPECT_TRUE(main->fMenu.isNull());
    EXPECT_TRUE(list->isVisible());
    auto* rows = list->findChild<QTreeView*>("lvResults");
    // On showing again, the list selects exactly one row, the new menu's; column 2 holds the ID as
    // text.
    ASSERT_EQ(selectedListRows(rows).size(), 1);
    EXPECT_EQ(selectedTexts(rows, 2).first().toInt(), id);
}

TEST_F(MenuModuleTest, EditNavigatesTheListsMenusNewestFirstAndPrints)
{
    const QDate today = QDate::currentDate();
    const qint64 near = addMenu(ann, today.addDays(1));
    const qint64 far = addMenu(ann, today.addDays(9));
    frmMenuList* list = openModule();
    auto* rows = list->findChild<QTreeView*>("lvResults");
    // Column 2 shows IDs padded with zeros to four digits, e.g. ID 7 is "0007", so the key is
    // built the same way.
    selectRow(rows, QStringLiteral("%1").arg(far, 4, 10, QLatin1Char('0')), 2);
    click(list, "cmdEdit");
    auto* planner = qobject_cast<frmMenu*>(main->fMenu.data());
    ASSERT_NE(planner, nullptr);
    click(planner, "cmdNext");   // the list's set runs newest first
    EXPECT_EQ(planner->plEditID, near);

    qint32 section = 0;
    QString selection;
    // The handler copies what the report chooser was given, then closes it, so the test can
    // compare afterwards.
    ui->modalHandlers["frmReports"] = [&](QWidget* chooser) {
        auto* reports = qobject_cast<frmReports*>(chooser);
        ASSERT_NE(reports, nullptr);
        section = reports->lReportSection;
        selection = reports->sPassedFilter;
        chooser->close();
    };
    // The button must be enabled first, or the click would do nothing and the chooser would never
    // run.
    ASSERT_TRUE(child<QWidget>(planner, "cmdPrint")->isEnabled());
    click(planner, "cmdPrint");
    EXPECT_EQ(section, 2);
    // The filter is the current menu's ID as a plain number, not padded: after Next that is near,
    // not far.
    EXPECT_EQ(selection, QString::number(near));
    EXPECT_TRUE(planner->isVisible());   // shown again after the chooser

    // While a planner is open the upcoming list only warns.
    main->formActivate();
    auto* upcoming = main->findChild<QTreeWidget*>("lvUpcoming");
    // The first upcoming item is near, the earlier service date; the test expects it to open later
    // as near.
    upcoming->setCurrentItem(upcoming->topLevelItem(0));
    main->lvUpcoming_DblClick();
    EXPECT_EQ(ui->messages.last().prompt, "There is currently a Menu already open.  Close the menu window first.");
    planner->close();
    QApplication::processEvents();
    main->lvUpcoming_DblClick();
    ASSERT_FALSE(main->fMenu.isNull());
    // Once the planner is closed, the same double-click opens the chosen upcoming menu.
    EXPECT_EQ(qobject_cast<frmMenu*>(main->fMenu.data())->plEditID, near);
}

TEST_F(MenuModuleTest, ThePlannerHoldsItsMenuAndNoOtherUntilItCloses)
{
    const QDate today = QDate::currentDate();
    const qint64 a = addMenu(ann, today.addDays(1), "A");
    const qint64 b = addMenu(ann, today.addDays(2), "B");
    addMenuLine(a, 100001, 3);
    frmMenuList* list = openModule();
    ASSERT_NE(list, nullptr);

    // Menu A from the upcoming menus: the list stays shown.
    main->formActivate();
    auto* upcoming = main->findChild<QTreeWidget*>("lvUpcoming");
    upcoming->setCurrentItem(upcoming->topLevelItem(0));
    main->lvUpcoming_DblClick();
    auto* planner = qobject_cast<frmMenu*>(main->fMenu.data());
    ASSERT_NE(planner, nullptr);
    ASSERT_EQ(planner->plEditID, a);
    // Unlike New, opening from the upcoming menus leaves the list shown.
    EXPECT_TRUE(list->isVisible());
    auto* notes = child<QPlainTextEdit>(planner, "txtNotes");
    // The typed note proves later that no opener reloaded or replaced the planner's contents.
    notes->setPlainText("Bring the big pot");

    // Every opener of the list says so and does nothing else, on B and on A.
    auto* rows = list->findChild<QTreeView*>("lvResults");
    // The list window is activated and events are flushed first, so the Ctrl shortcut reaches the
    // list rather than the planner.
    const auto key = [&](Qt::Key k) {
        list->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(rows, k, Qt::ControlModifier);
    };
    // Five ways to open a menu from the list; each must only warn.
    const struct {
        const char* name;
        std::function<void()> run;
    } openers[] = {
        {"Edit", [&] { click(list, "cmdEdit"); }},
        {"double-click", [&] { Q_EMIT rows->doubleClicked(rows->currentIndex()); }},
        {"New", [&] { click(list, "cmdNew"); }},
        {"Ctrl+N", [&] { key(Qt::Key_N); }},
        {"Ctrl+E", [&] { key(Qt::Key_E); }},
    };
    // B is a different menu and A is the one already open; neither may replace the planner.
    for (const qint64 chosen : {b, a}) {
        const QString id = QStringLiteral("%1").arg(chosen, 4, 10, QLatin1Char('0'));
        selectRow(rows, id, 2);
        for (const auto& o : openers) {
            SCOPED_TRACE(std::string(o.name) + " on " + std::to_string(chosen));
            // Both records are cleared before each opener, so the checks below count what that
            // opener alone showed.
            ui->messages.clear();
            ui->modalsShown.clear();
            o.run();
            QApplication::processEvents();
            ASSERT_EQ(ui->messages.size(), 1);
            EXPECT_EQ(ui->messages[0].prompt, "There is currently a Menu already open.  Close the menu window first.");
            EXPECT_EQ(ui->messages[0].flags, vbOKOnly);
            EXPECT_EQ(ui->messages[0].title, "Zestrel");
            EXPECT_TRUE(ui->modalsShown.isEmpty());
            EXPECT_TRUE(list->isVisible());
            // The list's selection stays on the chosen row.
            EXPECT_EQ(selectedTexts(rows, 2), QStringList{id});
            EXPECT_EQ(main->fMenu.data(), planner);
            EXPECT_EQ(planner->plEditID, a);
            EXPECT_EQ(notes->toPlainText(), "Bring the big pot");
        }
    }

    // Nor does the list delete a menu while the planner is open.
    ui->messages.clear();
    click(list, "cmdDelete");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "The Menu window must be closed in order to delete menus.");
    EXPECT_EQ(ui->messages[0].flags, vbOKOnly | vbExclamation);
    EXPECT_EQ(ui->messages[0].title, "Delete Menu");
    // A's row is still in Menus after the refused delete.
    EXPECT_EQ(scalar("SELECT count(*) FROM Menus WHERE MenuID=?", {a}).toInt(), 1);

    // A menu removed behind the window: the save writes nothing and says so;
    // the window keeps what was typed until it is closed with No.
    exec("DELETE FROM RecipesToMenus WHERE MenuID=?", {a});
    // The menu's lines are deleted before the menu's own row.
    exec("DELETE FROM Menus WHERE MenuID=?", {a});
    // Tab 2 holds the billing grid; clicking cell (0,1) opens the txtBilling editor on it, and
    // 12.5 gives the save something to write into MenuBilling.
    child<QTabWidget>(planner, "sstMain")->setCurrentIndex(2);
    auto* grid = planner->findChild<QTableWidget*>("msfgBilling");
    grid->setCurrentCell(0, 1);
    Q_EMIT grid->cellClicked(0, 1);
    planner->findChild<QLineEdit*>("txtBilling")->setText("12.5");
    ui->messages.clear();
    click(planner, "cmdOK");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "This menu is no longer on file.");
    // None of the four tables gains a row for A, so the refused save recreates nothing.
    for (const char* table : {"Menus", "RecipesToMenus", "MenuBilling", "MenuShoppingItems"})
        EXPECT_EQ(count(table, a), 0) << table;
    EXPECT_TRUE(planner->isVisible());
    // OK stays enabled, so the user can try again.
    EXPECT_TRUE(child<QWidget>(planner, "cmdOK")->isEnabled());
    EXPECT_EQ(notes->toPlainText(), "Bring the big pot");
    ui->messages.clear();
    // msgAnswers supplies the answers to the boxes that are shown next, in order; No answers "Save
    // changes first?".
    ui->msgAnswers = {vbNo};
    planner->close();
    QApplication::processEvents();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "Save changes first?");
    EXPECT_TRUE(main->fMenu.isNull());
    // Closing with No writes no billing either.
    EXPECT_EQ(count("MenuBilling", a), 0);

    // Closed, the planner opens from the list again.
    selectRow(rows, QStringLiteral("%1").arg(b, 4, 10, QLatin1Char('0')), 2);
    click(list, "cmdEdit");
    ASSERT_FALSE(main->fMenu.isNull());
    EXPECT_EQ(qobject_cast<frmMenu*>(main->fMenu.data())->plEditID, b);
}

TEST_F(MenuModuleTest, GetMenuSearchesApartFromTheListThePlannerWalks)
{
    const QDate today = QDate::currentDate();
    const qint64 bob = addCustomer("Bob", "Jones");
    const qint64 a = addMenu(ann, today.addDays(1));
    const qint64 d = addMenu(bob, today.addDays(3));
    const qint64 b = addMenu(ann, today.addDays(5));
    const qint64 c = addMenu(ann, today.addDays(9));
    // A only fills the list: with four menus, newest first, the order is c (+9), b (+5), d (+3), a
    // (+1).
    Q_UNUSED(a);
    frmMenuList* list = openModule();
    auto* rows = list->findChild<QTreeView*>("lvResults");
    selectRow(rows, QStringLiteral("%1").arg(c, 4, 10, QLatin1Char('0')), 2);
    click(list, "cmdEdit");
    auto* planner = qobject_cast<frmMenu*>(main->fMenu.data());
    ASSERT_NE(planner, nullptr);
    click(planner, "cmdNext");
    // Next from c lands on b, the next in that order.
    EXPECT_EQ(planner->plEditID, b);

    // Get Menu... narrows its own search to Ann's menus and picks one.
    ui->modalHandlers["frmMenuList"] = [b](QWidget* picker) {
        child<QLineEdit>(picker, "txtLastName")->setText("Smith");
        click(picker, "cmdSearch");
        selectRow(picker->findChild<QTreeView*>("lvResults"), QStringLiteral("%1").arg(b, 4, 10, QLatin1Char('0')), 2);
        click(picker, "cmdSelect");
    };
    click(planner, "cmdExisting");
    EXPECT_FALSE(child<QTreeWidget>(planner, "ListView2")->isHidden());
    // The planner still walks the list it was opened from, newest first.
    click(planner, "cmdNext");
    // Next goes from b to d, which is Bob's menu, so the planner still walks the four-row list and
    // not the picker's narrower result.
    EXPECT_EQ(planner->plEditID, d);
    // The list keeps its four rows after the picker's search.
    EXPECT_EQ(listCount(rows), 4);
}

TEST_F(MenuModuleTest, TabReachesTheBillingCells)
{
    const qint64 m = addMenu(ann, QDate::currentDate());
    frmMenu* w = openMenu(m);
    w->activateWindow();
    child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);
    auto* grid = child<QTableWidget>(w, "msfgBilling");
    // Sending a focus-in with TabFocusReason straight to the grid stands for reaching it with Tab;
    // it must open the editor on the current cell.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(grid, &in);
    QApplication::processEvents();
    auto* editor = w->findChild<QLineEdit*>("txtBilling");
    ASSERT_TRUE(editor->isVisible());
    editor->setText("Delivery");
    // Tab commits "Delivery" to column 0 and moves the editor to column 1; Return then commits 12,
    // which is shown as "$12.00".
    QTest::keyClick(editor, Qt::Key_Tab);
    editor->setText("12");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(grid->item(0, 0)->text(), "Delivery");
    EXPECT_EQ(grid->item(0, 1)->text(), "$12.00");
    EXPECT_EQ(grid->currentColumn(), 1);
    // Return on the grid opens the editor again with the cell's formatted text.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "$12.00");
}


// The program's exit asks the planner first: a tax it would refuse is
// refused in words only on Yes, which keeps the program open, as Cancel
// does; No throws it away and the program closes.
TEST_F(MenuModuleTest, TheExitAsksThePlannerBeforeItRefusesATax)
{
    const qint64 menu = addMenu(ann, QDate::currentDate().addDays(1));
    // Each answer goes to the planner's question and runs on its own new main window.
    for (const int answer : {vbYes, vbCancel, vbNo}) {
        SCOPED_TRACE(answer);
        frmMenuList* list = openModule();
        selectRow(list->findChild<QTreeView*>("lvResults"), QStringLiteral("%1").arg(menu, 4, 10, QLatin1Char('0')), 2);
        click(list, "cmdEdit");
        // This is a QPointer because with No the planner is destroyed during the exit.
        QPointer<frmMenu> planner = qobject_cast<frmMenu*>(main->fMenu.data());
        ASSERT_NE(planner, nullptr);
        child<QTabWidget>(planner, "sstMain")->setCurrentIndex(2);
        auto* tax = child<QLineEdit>(planner, "txtTax");
        tax->setFocus();
        tax->selectAll();
        // Typing "19 %" into tab 2's tax field leaves an unsaved value that is not an amount.
        QTest::keyClicks(tax, "19 %");

        ui->messages.clear();
        ui->msgAnswers = {vbYes, answer};   // exit, then the planner's question
        main->mnuFileExit_Click();
        QApplication::processEvents();
        QStringList prompts;
        for (const ShownMessage& m : ui->messages)
            prompts << m.prompt;
        // prompts[0] is the exit question; the planner's question comes second.
        ASSERT_GE(prompts.size(), 2);
        EXPECT_EQ(prompts[1], "Save changes first?");
        if (answer == vbYes)
            EXPECT_EQ(prompts.value(2), "The tax \"19 %\" is not an amount: correct it or clear it.");
        else
            EXPECT_EQ(prompts.size(), 2);
        // No answer stores the tax, so it stays 0.
        EXPECT_EQ(scalar("SELECT Tax FROM Menus WHERE MenuID=?", {menu}).toDouble(), 0);
        const bool stays = answer != vbNo;
        EXPECT_EQ(planner && planner->isVisible(), stays);
        EXPECT_EQ(main->isVisible(), stays);
        // A planner that is still open is told that nothing has changed and its tax is cleared
        // before it is deleted.
        if (planner) {
            planner->setChanged(false);
            tax->clear();
            delete planner.data();
        }
        // Widgets scheduled with deleteLater are destroyed now, before main is deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete main.data();
        deleteOpenWindows();   // each answer starts from no window
    }
}

} // namespace
