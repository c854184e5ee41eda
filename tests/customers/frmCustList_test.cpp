// The customer list: search, count, sort, soft delete, and opening the editor.

#include "custtest.h"
#include "boxkeys.h"
#include "sharedui/recordkeys.h"
#include "accesskeys.h"

#include "customers/customersearch.h"
#include "platform/msgbox.h"
#include "reports/frmReports.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Every test starts with four customers from SetUp; the fourth, passed -1, is stored deleted, so
// the list never shows Dan Annex and he is the one row with Deleted <> 0 before any test deletes.
class CustListTest : public CustomerWindowTest {
protected:
    void SetUp() override
    {
        CustomerWindowTest::SetUp();
        ann = customer("Ann", "Lee", "555-1234");
        bob = customer("Bob", "Bryant", "617-2000");
        cy = customer("Cy", "O'Hara");
        gone = customer("Dan", "Annex", "555-0000", -1);
    }
    // Both boxes are set before each click, so every call replaces the previous filter; passing
    // two empty strings lists every customer not deleted.
    static void search(frmCustList* w, const QString& name, const QString& phone)
    {
        child<QLineEdit>(w, "txtName")->setText(name);
        child<QLineEdit>(w, "txtPhone")->setText(phone);
        child<QPushButton>(w, "cmdSearch")->click();
    }
    // Reads the count label, which has no space after the colon, for example "Customers:3".
    static QString total(frmCustList* w) { return child<QLabel>(w, "lblTotal")->text(); }

    // Customer ids filled in by SetUp, compared with the ids the list hands to the report chooser
    // and the editor.
    int ann = 0, bob = 0, cy = 0, gone = 0;
};

} // namespace

// No text gives no WHERE at all; a name is matched against either name column, and a phone is
// joined with AND. A single quote is doubled ("O'H" becomes 'O''H'), while a double quote is kept
// as typed. Each clause ends with a space.
TEST(CustomerSearchWhere, QuotesTypedTextAsLiterals)
{
    EXPECT_EQ(customerSearchWhere("", ""), "");
    EXPECT_EQ(customerSearchWhere("an", ""), "WHERE (firstname like '%an%' or lastname like '%an%') ");
    EXPECT_EQ(customerSearchWhere("", "555"), "WHERE homephone like '%555%' ");
    EXPECT_EQ(customerSearchWhere("O'H", "5\"5"),
              "WHERE (firstname like '%O''H%' or lastname like '%O''H%') AND homephone like '%5\"5%' ");
}

// Rows are sorted by last name, and the phone column has a trailing space, so a customer without a
// phone shows just " ". Edit, Delete and Print stay disabled until a row is selected.
TEST_F(CustListTest, OpensWithEveryCustomerNotDeleted)
{
    frmCustList* w = openList();
    EXPECT_EQ(w->windowTitle(), "Customers - Zestrel");
    EXPECT_EQ(rows(w, "lvResults"), (QStringList{"Bryant, Bob", "Lee, Ann", "O'Hara, Cy"}));
    EXPECT_EQ(rows(w, "lvResults", 1), (QStringList{"617-2000 ", "555-1234 ", " "}));
    // In sorted order row 1 is "Lee, Ann"; its hidden data is the customer id followed by "C".
    EXPECT_EQ(child<QTreeWidget>(w, "lvResults")->topLevelItem(1)->data(0, Qt::UserRole).toString(),
              QString::number(ann) + "C");
    EXPECT_EQ(total(w), "Customers:3");
    EXPECT_TRUE(w->psCustomerWC.isEmpty());
    EXPECT_FALSE(child<QToolButton>(w, "cmdDuplicate")->isVisibleTo(w));
    for (const char* b : {"cmdEdit", "cmdDelete", "cmdPrint"})
        EXPECT_FALSE(child<QToolButton>(w, b)->isEnabled()) << b;
    select(w, "lvResults", {"Lee, Ann"});
    EXPECT_TRUE(child<QToolButton>(w, "cmdEdit")->isEnabled());
    EXPECT_TRUE(child<QAction>(w, "mnuRecDelete")->isEnabled());
    EXPECT_TRUE(child<QToolButton>(w, "cmdPrint")->isEnabled());
    EXPECT_TRUE(child<QAction>(w, "mnuPrint")->isEnabled());
}

// The handler stands in for the modal report chooser and records what it was given while it is
// open. The list is hidden for that time and shown again after it closes.
TEST_F(CustListTest, PrintOpensTheCustomerReportsOnTheSelectionBottomRowFirst)
{
    frmCustList* w = openList();
    select(w, "lvResults", {"Bryant, Bob", "O'Hara, Cy"});
    int section = 0;
    QString selection;
    bool listHidden = false;
    ui->modalHandlers["frmReports"] = [&](QWidget* chooser) {
        selection = static_cast<frmReports*>(chooser)->sPassedFilter;
        section = static_cast<frmReports*>(chooser)->lReportSection;
        listHidden = !w->isVisible();
    };
    child<QAction>(w, "mnuPrint")->trigger();
    EXPECT_EQ(section, 5);
    // The selection is Bob on row 0 and Cy on row 2, so the bottom row comes first: Cy, then Bob.
    EXPECT_EQ(selection, QString("customerid=%1 or customerid=%2").arg(cy).arg(bob));
    EXPECT_TRUE(listHidden);
    EXPECT_TRUE(w->isVisible());
}

// Each case runs on the same open list, so it also checks that one search fully replaces the one
// before.
TEST_F(CustListTest, SearchMatchesNamesAnywhereAndPhone)
{
    struct Case {
        const char* name;
        const char* phone;
        QStringList found;
    };
    // "B_b" finds Bob because "_" matches any one character; a typed quote neither fails nor
    // matches everything.
    const Case cases[] = {
        {"an", "", {"Bryant, Bob", "Lee, Ann"}},          // first or last name; deleted Annex never
        {"an", "555", {"Lee, Ann"}},
        {"", "999", {}},
        {"o'h", "", {"O'Hara, Cy"}},                      // a quote is text, not SQL
        {"\"", "", {}},
        {"B_b", "", {"Bryant, Bob"}},                     // "_" stays a wildcard
        {"", "", {"Bryant, Bob", "Lee, Ann", "O'Hara, Cy"}},
    };
    frmCustList* w = openList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search(w, c.name, c.phone);
        EXPECT_EQ(rows(w, "lvResults"), c.found);
        EXPECT_EQ(total(w), QString("Customers:%1").arg(c.found.size()));
        // No error box is shown for any case, including the quote cases.
        EXPECT_TRUE(ui->messages.isEmpty());
    }
    // Reset clears the boxes and searches again, bringing back all three customers.
    search(w, "an", "");
    child<QAction>(w, "mnuResetSearch")->trigger();
    EXPECT_TRUE(child<QLineEdit>(w, "txtName")->text().isEmpty());
    EXPECT_EQ(rows(w, "lvResults").size(), 3);
}

// The list opens sorted ascending on column 0, so the first click on that column reverses it. A
// click on another column sorts it ascending: phones " ", "555-1234", "617-2000" give Cy, Ann,
// Bob. A second click on the same column reverses that order.
TEST_F(CustListTest, ColumnClicksSortAndReverse)
{
    frmCustList* w = openList();
    QHeaderView* h = child<QTreeWidget>(w, "lvResults")->header();
    emit h->sectionClicked(0);
    EXPECT_EQ(rows(w, "lvResults"), (QStringList{"O'Hara, Cy", "Lee, Ann", "Bryant, Bob"}));
    emit h->sectionClicked(1);
    EXPECT_EQ(rows(w, "lvResults"), (QStringList{"O'Hara, Cy", "Lee, Ann", "Bryant, Bob"}));
    emit h->sectionClicked(1);
    EXPECT_EQ(rows(w, "lvResults"), (QStringList{"Bryant, Bob", "Lee, Ann", "O'Hara, Cy"}));
}

TEST_F(CustListTest, DeleteMarksTheSelectedCustomersOnly)
{
    frmCustList* w = openList();
    search(w, "", "");
    // CustNameandID is opened here so the test can see a confirmed delete close it.
    VederID().run("CustNameandID");
    select(w, "lvResults", {"Bryant, Bob", "O'Hara, Cy"});

    // The windows that offer customers are told of a delete, not of a No.
    QSignalSpy told(&windowDirectory().notices, &WindowNotices::customersChanged);
    // Answering No leaves the database alone, with only Annex deleted, and sends no notice.
    ui->msgAnswers = {vbNo};
    child<QToolButton>(w, "cmdDelete")->click();
    EXPECT_EQ(told.count(), 0);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "Are you sure you wish to remove\r\rthe selected customers?");
    EXPECT_EQ(ui->messages[0].title, "Customer Delete");
    EXPECT_EQ(count("SELECT count(*) FROM Customers WHERE Deleted <> 0"), 1);

    // Yes marks both selected rows, making three of the four deleted. The rows are kept rather
    // than removed, so Bob's phone can still be read. Only Ann stays listed.
    ui->msgAnswers = {vbYes};
    child<QToolButton>(w, "cmdDelete")->click();
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Customers WHERE Deleted <> 0"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM Customers WHERE Deleted = 0"), 1);
    EXPECT_EQ(scalar("SELECT HomePhone FROM Customers WHERE CustomerID=?", {bob}).toString(), "617-2000");
    EXPECT_EQ(rows(w, "lvResults"), QStringList{"Lee, Ann"});
    EXPECT_EQ(total(w), "Customers:1");
    EXPECT_FALSE(VederID().rs("CustNameandID").isOpen());

    // Nothing selected: nothing asked.
    child<QTreeWidget>(w, "lvResults")->clearSelection();
    child<QAction>(w, "mnuRecDelete")->trigger();
    EXPECT_EQ(ui->messages.size(), 2);
}

// The trigger aborts the update for Cy alone. Because Bob, deleted in the same command, is not
// marked either, the delete is all or nothing.
TEST_F(CustListTest, FailedDeleteIsShownAndRemovesNothing)
{
    frmCustList* w = openList();
    exec("CREATE TRIGGER NoDelete BEFORE UPDATE OF Deleted ON Customers WHEN NEW.CustomerID = " + QString::number(cy)
         + " BEGIN SELECT RAISE(ABORT, 'locked'); END");
    select(w, "lvResults", {"Bryant, Bob", "O'Hara, Cy"});
    ui->msgAnswers = {vbYes};
    child<QToolButton>(w, "cmdDelete")->click();
    // The first message is the confirmation and the second is the error.
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_TRUE(ui->messages[1].prompt.startsWith("The customers could not be removed."));
    EXPECT_EQ(count("SELECT count(*) FROM Customers WHERE Deleted <> 0"), 1);
    EXPECT_EQ(rows(w, "lvResults").size(), 3);
    // The list and its CustomerList recordset keep all three customers.
    EXPECT_EQ(VederID().rs("CustomerList").recordCount(), 3);
}

// Bob is on row 0 and Ann on row 1, so the lowest selected row is Ann's, and that is the one
// opened.
TEST_F(CustListTest, EditOpensTheLowestSelectedAndClosingShowsTheListAgain)
{
    frmCustList* w = openList();
    select(w, "lvResults", {"Bryant, Bob", "Lee, Ann"});
    child<QToolButton>(w, "cmdEdit")->click();
    frmCustDetail* d = custDetailWindow();
    ASSERT_TRUE(d);
    // Once a double click would be over, the list is out of the way.
    EXPECT_TRUE(QTest::qWaitFor([w] { return !w->isVisible(); }, 5000));
    EXPECT_EQ(d->piEditID, ann);
    EXPECT_EQ(d->psCommand, "edit");
    // The editor is handed the list's own recordset to move through.
    EXPECT_EQ(d->prsNav, &VederID().rs("CustomerList"));
    EXPECT_EQ(child<QLineEdit>(d, "txtFirstName")->text(), "Ann");

    // Another customer is added meanwhile; the list searches again on return.
    customer("Eve", "Adams");
    d->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(custDetailWindow());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rows(w, "lvResults").size(), 4);
    const auto selected = child<QTreeWidget>(w, "lvResults")->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0]->text(0), "Lee, Ann");
}

// Opened from the menu, the list hides at once, and the editor gets no recordset to move through.
TEST_F(CustListTest, NewOpensAnEmptyEditorAndHidesTheList)
{
    frmCustList* w = openList();
    child<QAction>(w, "mnuRecNew")->trigger();
    frmCustDetail* d = custDetailWindow();
    ASSERT_TRUE(d);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(d->psCommand, "new");
    EXPECT_EQ(d->prsNav, nullptr);
    EXPECT_TRUE(child<QLineEdit>(d, "txtFirstName")->text().isEmpty());
}

// An id of 70000 is beyond the 16-bit range and must reach the editor unchanged.
TEST_F(CustListTest, CustomerIdsBeyondSixteenBitsOpen)
{
    exec("INSERT INTO Customers (CustomerID, FirstName, LastName) VALUES (70000, 'Zed', 'Zane')");
    frmCustList* w = openList();
    select(w, "lvResults", {"Zane, Zed"});
    child<QToolButton>(w, "cmdEdit")->click();
    frmCustDetail* d = custDetailWindow();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->piEditID, 70000);
    EXPECT_EQ(child<QLineEdit>(d, "txtFirstName")->text(), "Zed");
}

TEST_F(CustListTest, OpensWhereItWasInsideTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Writes the saved window rectangle as four strings under the Settings/ prefix; stored reads
    // one of them back as an int.
    auto store = [this](const QRect& r) {
        const std::pair<const char*, int> keys[] = {
            {"CLstLeft", r.x()}, {"CLstTop", r.y()}, {"CLstWidth", r.width()}, {"CLstHeight", r.height()}};
        for (const auto& [key, value] : keys)
            ui->settings.insert(QStringLiteral("Settings/") + key, QString::number(value));
    };
    auto stored = [this](const char* key) { return ui->settings.value(QStringLiteral("Settings/") + key).toInt(); };

    // Saved below the screen and taller than it: moved up and shrunk to fit.
    store(QRect(area.left() + 20, area.bottom() - 40, 500, area.height() + 300));
    frmCustList* w = openList();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(w->frameGeometry()));
    EXPECT_EQ(w->frameGeometry().left(), area.left() + 20);
    const QRect placed = w->frameGeometry();
    w->close();

    // Closed and opened again, it stays where it was: no creeping.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(QPoint(stored("CLstLeft"), stored("CLstTop")), placed.topLeft());
        w = openList();
        QApplication::processEvents();
        EXPECT_EQ(w->frameGeometry(), placed);
        w->close();
    }
}

TEST_F(CustListTest, OffersEachAccessKeyOnce)
{
    // Alt+E opens the Edit menu.
    frmCustList* w = openList();
    // Joining the clashes gives an empty string when there are none, and otherwise prints every
    // clash in the failure message.
    EXPECT_EQ(accesskeys::clashes(w).join("; ").toStdString(), "");
}

// Opening the editor hides the list, so every round shows and activates the list again before
// pressing Ctrl+E.
TEST_F(CustListTest, TheRecordKeysWorkFromTheSearchBoxesAsFromTheList)
{
    const int ann = customer("Ann", "Lee");
    frmCustList* w = openList();
    expectBoxesLeaveKeys(w, {"txtName", "txtPhone"}, recordKeys());
    for (const char* from : {"lvResults", "txtName", "txtPhone"}) {
        SCOPED_TRACE(from);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        select(w, "lvResults", {"Lee, Ann"});
        child<QWidget>(w, from)->setFocus();
        QTest::keyClick(w->windowHandle(), Qt::Key_E, Qt::ControlModifier);
        frmCustDetail* d = custDetailWindow();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->piEditID, ann);
        // Deleting the editor and flushing deferred deletes makes sure the next round's
        // custDetailWindow finds a newly opened editor.
        delete d;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
