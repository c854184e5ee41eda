// The customer editor: opening, the save with its checks and its one
// transaction, navigation, the close prompt, city and state, and the mail link.

#include "custtest.h"
#include "accesskeys.h"

#include "hyperlink/zlhyper.h"
#include "platform/controlregistry.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QDateEdit>
#include <QTest>
#include <QLocale>
#include <QSignalSpy>
#include <QToolButton>
#include <QUrl>
#include "data/globals.h"
#include <QFile>

namespace {

// Fixture for the editor tests: Ann is stored with Boston, state 5, an address and a home phone,
// while Bob has no city, state or phone, so tests can open both a filled and a bare record.
class CustDetailTest : public CustomerWindowTest {
protected:
    void SetUp() override
    {
        CustomerWindowTest::SetUp();
        boston = city("Boston");
        bozeman = city("Bozeman");
        ann = customer("Ann", "Lee", "555-1234");
        bob = customer("Bob", "Bryant");
        exec("UPDATE Customers SET CityID=?, StateID=5, Address='1 Main St' WHERE CustomerID=?", {boston, ann});
    }
    // Each lookup goes through child, which reports a missing widget as a test failure naming it
    // and then returns null to the caller.
    static QLineEdit* box(QWidget* w, const char* name) { return child<QLineEdit>(w, name); }
    static QComboBox* combo(QWidget* w, const char* name) { return child<QComboBox>(w, name); }
    // Clicks OK as a user would, so the save runs through the editor's own checks and prompts; a
    // disabled button ignores the click.
    static void save(QWidget* w) { child<QToolButton>(w, "cmdOK")->click(); }
    // Focus, select-all, then real key clicks, so the typed text replaces the whole content and
    // the box reacts as to typing, which a plain setText would not imitate.
    static void type(QWidget* w, const char* name, const QString& text)
    {
        QLineEdit* b = box(w, name);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, text);
    }

    // Row ids taken from last_insert_rowid in SetUp; they stay zero until SetUp has run.
    int boston = 0, bozeman = 0, ann = 0, bob = 0;
};

} // namespace

// A freshly loaded customer must count as unchanged: OK is off and Print is on, the reverse of
// what the typing test below expects after an edit.
TEST_F(CustDetailTest, EditShowsTheCustomerUnchanged)
{
    frmCustDetail* d = openDetail("edit", ann);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Customer - Zestrel");
    EXPECT_EQ(box(d, "txtLastName")->text(), "Lee");
    EXPECT_EQ(box(d, "txtAddress")->text(), "1 Main St");
    EXPECT_EQ(combo(d, "Combo1")->currentText(), "Boston");
    EXPECT_EQ(combo(d, "Combo2")->currentData().toInt(), 5);
    EXPECT_EQ(child<QLabel>(d, "lblFullName2_1")->text(), "Lee, Ann");
    EXPECT_FALSE(d->hasUnsavedChanges());
    EXPECT_FALSE(child<QToolButton>(d, "cmdOK")->isEnabled());
    EXPECT_TRUE(child<QToolButton>(d, "cmdPrint")->isEnabled());
    // Tab 4, Recipe History, is open for a stored customer; the new-customer tests expect the
    // history tabs off.
    EXPECT_TRUE(child<QTabWidget>(d, "SSTab1")->isTabEnabled(4));
    const QStringList tabs = {"&Contact Information", "Menu Preferences", "Nutritional Parameters", "Menu History",
                              "Recipe History"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(child<QTabWidget>(d, "SSTab1")->tabText(i), tabs[i]);
}

TEST_F(CustDetailTest, PrintOnlyBeeps)
{
    frmCustDetail* d = openDetail("edit", ann);
    child<QToolButton>(d, "cmdPrint")->click();
    child<QAction>(d, "mnuPrint")->trigger();
    // ui->beeps counts the beeps asked of the test interface; one from the button and one from the
    // menu item make 2, and no modal window is opened.
    EXPECT_EQ(ui->beeps, 2);
    EXPECT_TRUE(ui->modalsShown.isEmpty());
    EXPECT_TRUE(d->isVisible());
}

TEST_F(CustDetailTest, TypingMarksChangesAndNamesFollow)
{
    frmCustDetail* d = openDetail("edit", ann);
    type(d, "txtAddress", "2 Elm");
    // One typed change sets bChanged, which turns OK on and Print off.
    EXPECT_TRUE(d->bChanged);
    EXPECT_TRUE(child<QToolButton>(d, "cmdOK")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(d, "cmdPrint")->isEnabled());
    type(d, "txtAddress", "1 Main St");   // typed back: still changed
    EXPECT_TRUE(d->bChanged);

    // Resetting the flag here shows that typing the first name alone sets it again.
    d->clearChanged();
    type(d, "txtFirstName", "Jo & Al");
    EXPECT_TRUE(d->bChanged);
    // All four name labels read "last, first"; the ampersand is shown as typed, not taken as an
    // access-key marker.
    for (const char* l : {"lblFullName_0", "lblFullName2_0", "lblFullName2_1", "lblFullName2_2"})
        EXPECT_EQ(child<QLabel>(d, l)->text(), "Lee, Jo & Al") << l;
}

TEST_F(CustDetailTest, MailLinkFollowsTheBoxAndOpensTheAddress)
{
    frmCustDetail* d = openDetail("edit", ann);
    // With no e-mail stored the link holds the bare scheme.
    EXPECT_EQ(d->sendEmailUrl(), "mailto:");
    type(d, "txtE_mail", "ann@example.org");
    EXPECT_EQ(d->sendEmailUrl(), "mailto:ann@example.org");
    // Without the control library registered, a plain label stands in.
    QTest::mouseClick(child<QLabel>(d, "sendemail"), Qt::LeftButton);
    // ui->opened records each URL the editor asks the platform to open, so no mail program starts
    // during the test.
    EXPECT_EQ(ui->opened, QStringList{"mailto:ann@example.org"});
}

// The typed address becomes the mailto path alone: '?' and '#' are percent-encoded so they cannot
// start a query or fragment, and a literal '%' is encoded too, so "%3F" becomes "%253F" and
// parsing the URL back gives exactly the typed text as path.
TEST_F(CustDetailTest, MailLinkCarriesTheAddressOnly)
{
    frmCustDetail* d = openDetail("edit", ann);
    const struct {
        const char* typed;
        const char* url;
    } cases[] = {
        {"a@b.c?attach=/etc/passwd&body=hi", "mailto:a@b.c%3Fattach=/etc/passwd&body=hi"},
        {"a@b.c#x", "mailto:a@b.c%23x"},
        {"%3F@b.c", "mailto:%253F@b.c"},
        {"ann.lee@example.org", "mailto:ann.lee@example.org"},
    };
    for (const auto& c : cases) {
        // setText rather than typing, since only the URL built from the box is checked here, not
        // change tracking.
        box(d, "txtE_mail")->setText(c.typed);
        EXPECT_EQ(d->sendEmailUrl(), c.url) << c.typed;
        const QUrl url(d->sendEmailUrl());
        EXPECT_FALSE(url.hasQuery()) << c.typed;
        EXPECT_FALSE(url.hasFragment()) << c.typed;
        EXPECT_EQ(url.path(), QString::fromUtf8(c.typed));
    }
}

// A first name stored empty still fails the check on save even though that box was not edited; the
// typed Zip is not written and stays NULL.
TEST_F(CustDetailTest, AStoredEmptyNameIsStillRequired)
{
    exec("UPDATE Customers SET FirstName='' WHERE CustomerID=?", {bob});
    frmCustDetail* d = openDetail("edit", bob);
    type(d, "txtZip", "999");
    save(d);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "Customer first name is required.");
    EXPECT_TRUE(d->hasUnsavedChanges());
    EXPECT_TRUE(scalar("SELECT Zip FROM Customers WHERE CustomerID=?", {bob}).isNull());
}

TEST_F(CustDetailTest, MailLinkIsTheLibrarysHyperlinkLabelWhenRegistered)
{
    // Registering the control library before opening makes the editor build its link from the
    // registry; the widget built then stays the library's label after the registration is removed
    // again.
    ZLHyperRegister(controlRegistry());
    frmCustDetail* d = openDetail("edit", ann);
    ZLHyperUnregister(controlRegistry());
    QWidget* link = child<QWidget>(d, "sendemail");
    ASSERT_TRUE(link);
    EXPECT_STREQ(link->metaObject()->className(), "ZLHyperLink");
    // The library label is driven through its Caption and URL properties; URL follows the e-mail
    // box on each change, back to the bare scheme when the box is cleared.
    EXPECT_EQ(link->property("Caption").toString(), "Send Email");
    type(d, "txtE_mail", "ann@example.org");
    EXPECT_EQ(link->property("URL").toString(), "mailto:ann@example.org");
    box(d, "txtE_mail")->clear();
    EXPECT_EQ(link->property("URL").toString(), "mailto:");
}

// A new customer opens with navigation and the history tabs off; closing at once still asks, and
// No lets the close go through (close returns true) without inserting a row, so only the two
// fixture customers remain.
TEST_F(CustDetailTest, NewCustomerClosedAtOnceAsksAndNoWritesNothing)
{
    frmCustDetail* d = openDetail("new", 0);
    EXPECT_TRUE(d->bNewCustomer);
    EXPECT_FALSE(child<QToolButton>(d, "cmdNext")->isEnabled());
    EXPECT_FALSE(child<QAction>(d, "mnuNavFirst")->isEnabled());
    EXPECT_FALSE(child<QTabWidget>(d, "SSTab1")->isTabEnabled(3));
    ui->msgAnswers = {vbNo};
    EXPECT_TRUE(d->close());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "Save changes first?");
    EXPECT_EQ(ui->messages[0].title, "Customer");
    EXPECT_EQ(count("SELECT count(*) FROM Customers"), 2);
}

TEST_F(CustDetailTest, SavingANewCustomerChecksNamesAndAddsTypedCity)
{
    frmCustDetail* d = openDetail("new", 0);
    // Windows that offer customers are told of each save, not of a refusal.
    QSignalSpy told(&windowDirectory().notices, &WindowNotices::customersChanged);
    auto* tab = child<QTabWidget>(d, "SSTab1");
    // Tab 2 is shown before the refused save so the test can see the name check switch back to tab
    // 0, where the name boxes are.
    tab->setCurrentIndex(2);
    save(d);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "Customer first name is required.");
    EXPECT_EQ(tab->currentIndex(), 0);
    EXPECT_TRUE(d->bNewCustomer);

    box(d, "txtFirstName")->setText("  ");   // blanks pass
    save(d);
    EXPECT_EQ(ui->messages.last().prompt, "Customer last name is required.");

    box(d, "txtFirstName")->setText("Cy");
    box(d, "txtLastName")->setText("Ng");
    // Springfield matches no listed city, so the save must insert it into Cities; state 9 is
    // chosen by its item data, and the changed flags are set directly next to these values set in
    // code.
    combo(d, "Combo1")->setEditText("Springfield");
    d->bCityChanged = true;
    combo(d, "Combo2")->setCurrentIndex(combo(d, "Combo2")->findData(9));
    d->bStateChanged = true;
    // The spy counts customersChanged notices: none after the two refusals, one per stored save.
    EXPECT_EQ(told.count(), 0);
    save(d);
    // Only the two refusal messages: a successful save adds no message.
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(told.count(), 1);
    // After the insert the editor keeps the new id and switches its command to edit, so the next
    // save updates this same row.
    const int id = d->piEditID;
    EXPECT_GT(id, 0);
    EXPECT_EQ(d->psCommand, "edit");
    EXPECT_FALSE(d->hasUnsavedChanges());
    EXPECT_EQ(count("SELECT count(*) FROM Cities WHERE CityName='Springfield'"), 1);
    EXPECT_EQ(count("SELECT Deleted FROM Customers WHERE CustomerID=?", {id}), 0);
    EXPECT_EQ(count("SELECT StateID FROM Customers WHERE CustomerID=?", {id}), 9);
    EXPECT_EQ(scalar("SELECT CityName FROM Cities JOIN Customers USING (CityID) WHERE CustomerID=?", {id}).toString(),
              "Springfield");
    EXPECT_EQ(combo(d, "Combo1")->currentText(), "Springfield");
    // A customer created here keeps navigation and histories off.
    EXPECT_FALSE(child<QToolButton>(d, "cmdFirst")->isEnabled());
    EXPECT_FALSE(child<QTabWidget>(d, "SSTab1")->isTabEnabled(4));

    type(d, "txtZip", "12345");
    save(d);
    // The second save does not insert Springfield again, and the notice count reaches 2.
    EXPECT_EQ(count("SELECT count(*) FROM Cities WHERE CityName='Springfield'"), 1);
    EXPECT_EQ(scalar("SELECT Zip FROM Customers WHERE CustomerID=?", {id}).toString(), "12345");
    EXPECT_EQ(told.count(), 2);
}

// A stored contact text longer than its box is shown and saved whole when
// another box is saved; the box limits what is typed into it only.
TEST_F(CustDetailTest, AStoredTextLongerThanItsBoxIsKeptWhole)
{
    // Thirteen characters in a box that takes ten; the e-mail is 100 letters plus the domain,
    // again longer than its box.
    const QString zip = QStringLiteral("SW1A 1AA-0042");   // the box takes 10
    const QString mail = QStringLiteral("a").repeated(100) + QStringLiteral("@example-domain.org");   // the box takes 100
    // The default locale is kept so it can be restored after the loop, since setDefault changes it
    // for the whole process and later tests.
    const QLocale before;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        // WorkPhone is cleared so the typed work phone is the one edit, and Zip and E_mail must be
        // written back unshortened.
        exec("UPDATE Customers SET Zip=?, E_mail=?, WorkPhone=NULL WHERE CustomerID=?", {zip, mail, ann});
        frmCustDetail* d = openDetail("edit", ann);
        EXPECT_EQ(box(d, "txtZip")->text(), zip);
        EXPECT_EQ(box(d, "txtE_mail")->text(), mail);
        EXPECT_FALSE(d->hasUnsavedChanges());
        type(d, "txtWorkPhone", "555-9876");
        child<QAction>(d, "mnuSave")->trigger();   // Ctrl+S
        EXPECT_EQ(scalar("SELECT WorkPhone FROM Customers WHERE CustomerID=?", {ann}).toString(), "555-9876");
        EXPECT_EQ(scalar("SELECT Zip FROM Customers WHERE CustomerID=?", {ann}).toString(), zip);
        EXPECT_EQ(scalar("SELECT E_mail FROM Customers WHERE CustomerID=?", {ann}).toString(), mail);
        EXPECT_EQ(box(d, "txtZip")->text(), zip);

        // Typed into: the long text does not grow, and a text typed afresh
        // stops at the box's length; a paste is cut to what fits.
        QLineEdit* z = box(d, "txtZip");
        z->setFocus();
        z->end(false);
        QTest::keyClicks(z, "9");
        // At the end of the 13-character text a typed 9 is refused, so the stored text does not
        // grow past what it already is.
        EXPECT_EQ(z->text(), zip);
        QTest::keyClick(z, Qt::Key_Backspace);
        QTest::keyClicks(z, "9");
        // Backspace leaves 12 characters and a typed 9 is still refused, so the text ends one
        // short: zip.chopped(1).
        EXPECT_EQ(z->text(), zip.chopped(1));
        type(d, "txtZip", "SW1A 1AA-0042");
        // Typed afresh over a selection, the 13 characters stop at ten: "SW1A 1AA-0".
        EXPECT_EQ(z->text(), "SW1A 1AA-0");
        z->selectAll();
        z->insert(QStringLiteral("12345-67890-1"));   // as a paste does
        // An insert of 13 characters over the selection keeps its first ten, "12345-6789".
        EXPECT_EQ(z->text(), "12345-6789");
        // Deleted each round so the next openDetail builds a new editor under the other locale.
        delete d;
        QCoreApplication::processEvents();
    }
    QLocale::setDefault(before);
}

TEST_F(CustDetailTest, ClearedCityAndStateAreStoredAsZero)
{
    frmCustDetail* d = openDetail("edit", ann);
    // An empty city text and a state index of -1, followed by Yes at the close prompt, save both
    // fields as 0.
    combo(d, "Combo1")->setEditText(QString());
    combo(d, "Combo2")->setCurrentIndex(-1);
    d->bStateChanged = true;
    ui->msgAnswers = {vbYes};
    EXPECT_TRUE(d->close());
    EXPECT_EQ(count("SELECT CityID FROM Customers WHERE CustomerID=?", {ann}), 0);
    EXPECT_EQ(count("SELECT StateID FROM Customers WHERE CustomerID=?", {ann}), 0);
}

TEST_F(CustDetailTest, FailedSaveIsShownLeavesTheFileAndKeepsTheEdits)
{
    // Ann gets one favourite recipe so the save has a FavoriteRecipes insert for the trigger to
    // stop.
    recipe(100001, "Stew");
    exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?, 100001)", {ann});
    frmCustDetail* d = openDetail("edit", ann);
    // Created after opening, so loading is unaffected and only the save's insert is aborted with
    // the disk-full text.
    exec("CREATE TRIGGER NoFavourites BEFORE INSERT ON FavoriteRecipes BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    type(d, "txtAddress", "9 New Rd");
    combo(d, "Combo1")->setEditText("Newtown");
    d->bCityChanged = true;
    save(d);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.startsWith("The customer could not be saved."));
    // In words; the engine's text goes to the log.
    EXPECT_TRUE(ui->messages[0].prompt.endsWith("\rThe disk is full: free some space and try again."));
    QFile log(gsAppPath + QStringLiteral("/ZLLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("database or disk is full"));

    // The address, the new city and the existing favourite are all as before the save, so nothing
    // of the failed save stays in the file, while the editor keeps the typed edits and the list
    // row.
    EXPECT_EQ(scalar("SELECT Address FROM Customers WHERE CustomerID=?", {ann}).toString(), "1 Main St");
    EXPECT_EQ(count("SELECT count(*) FROM Cities WHERE CityName='Newtown'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM FavoriteRecipes WHERE CustomerID=?", {ann}), 1);
    EXPECT_TRUE(d->bChanged);
    EXPECT_EQ(box(d, "txtAddress")->text(), "9 New Rd");
    EXPECT_EQ(rows(d, "lvFavRecipes"), QStringList{"Stew"});

    // A failed save cancels the close and keeps the window.
    ui->msgAnswers = {vbYes};
    // Yes at the close prompt runs the same save; its failure makes close return false and keeps
    // the window open.
    EXPECT_FALSE(d->close());
    EXPECT_TRUE(d->isVisible());

    // With the trigger gone the same kept edits save in full, including the new city.
    exec("DROP TRIGGER NoFavourites");
    save(d);
    EXPECT_EQ(scalar("SELECT Address FROM Customers WHERE CustomerID=?", {ann}).toString(), "9 New Rd");
    EXPECT_EQ(count("SELECT count(*) FROM Cities WHERE CityName='Newtown'"), 1);
    EXPECT_FALSE(d->hasUnsavedChanges());
}

// Opened from the list through cmdEdit, the editor walks the list's rows in order and wraps at
// both ends: Next from Cy returns to Ann and Prev from Ann goes to Cy.
TEST_F(CustDetailTest, NavigationWrapsAndAsksBeforeLeavingChanges)
{
    const int cy = customer("Cy", "Abbot");
    frmCustList* list = openList();
    select(list, "lvResults", {"Lee, Ann"});
    child<QToolButton>(list, "cmdEdit")->click();
    frmCustDetail* d = custDetailWindow();
    ASSERT_TRUE(d);
    // The list's result in first-name order: Ann, Bob, Cy.
    child<QToolButton>(d, "cmdNext")->click();
    EXPECT_EQ(d->piEditID, bob);
    child<QToolButton>(d, "cmdLast")->click();
    EXPECT_EQ(d->piEditID, cy);
    child<QToolButton>(d, "cmdNext")->click();
    EXPECT_EQ(d->piEditID, ann);
    child<QToolButton>(d, "cmdPrev")->click();
    EXPECT_EQ(d->piEditID, cy);
    EXPECT_EQ(box(d, "txtFirstName")->text(), "Cy");
    EXPECT_TRUE(ui->messages.isEmpty());

    type(d, "txtZip", "999");
    // Cancel at the leave prompt keeps the editor on Cy with the typed zip still in its box.
    ui->msgAnswers = {vbCancel};
    child<QAction>(d, "mnuNavFirst")->trigger();
    EXPECT_EQ(d->piEditID, cy);
    EXPECT_EQ(box(d, "txtZip")->text(), "999");

    // No drops the edit and moves, leaving Cy's stored Zip NULL.
    ui->msgAnswers = {vbNo};
    child<QAction>(d, "mnuNavFirst")->trigger();
    EXPECT_EQ(d->piEditID, ann);
    EXPECT_FALSE(d->hasUnsavedChanges());
    EXPECT_TRUE(scalar("SELECT Zip FROM Customers WHERE CustomerID=?", {cy}).isNull());

    type(d, "txtZip", "111");
    // Yes saves Ann's zip first and then moves to Bob.
    ui->msgAnswers = {vbYes};
    child<QAction>(d, "mnuNavNext")->trigger();
    EXPECT_EQ(d->piEditID, bob);
    EXPECT_EQ(scalar("SELECT Zip FROM Customers WHERE CustomerID=?", {ann}).toString(), "111");
}

// Without a list the editor walks all customers; with only two, each Next alternates between them
// and wraps.
TEST_F(CustDetailTest, OpenedWithoutAListItWalksEveryCustomerByName)
{
    frmCustDetail* d = openDetail("edit", bob);
    child<QToolButton>(d, "cmdNext")->click();
    EXPECT_EQ(d->piEditID, ann);
    child<QToolButton>(d, "cmdNext")->click();
    EXPECT_EQ(d->piEditID, bob);
}

TEST_F(CustDetailTest, UnknownCityShowsEmptyAndCloseAsks)
{
    // CityID 999 matches no city, so the city box is empty; closing still asks, and No leaves the
    // 999 stored.
    exec("UPDATE Customers SET CityID=999 WHERE CustomerID=?", {bob});
    frmCustDetail* d = openDetail("edit", bob);
    EXPECT_TRUE(combo(d, "Combo1")->currentText().isEmpty());
    ui->msgAnswers = {vbNo};
    EXPECT_TRUE(d->close());
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(count("SELECT CityID FROM Customers WHERE CustomerID=?", {bob}), 999);
}

TEST_F(CustDetailTest, CityTypeAheadCompletesFromTheList)
{
    frmCustDetail* d = openDetail("edit", bob);
    QComboBox* c = combo(d, "Combo1");
    QLineEdit* edit = c->lineEdit();
    c->setFocus();
    // "b" completes to the first listed match in the typed case, "boston", and selects the
    // completed tail "oston" so the next key replaces it; "oz" then moves to "bozeman", and
    // Backspace removes the selection, leaving "boz".
    QTest::keyClicks(c, "b");
    EXPECT_EQ(edit->text(), "boston");
    EXPECT_EQ(edit->selectedText(), "oston");
    EXPECT_TRUE(d->bCityChanged);
    QTest::keyClicks(c, "oz");
    EXPECT_EQ(edit->text(), "bozeman");
    EXPECT_EQ(edit->selectedText(), "eman");
    QTest::keyClick(c, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "boz");

    // Leaving completes and chooses the listed city.
    d->bCityChanged = false;
    // "Bo" begins both cities; leaving picks the first, Boston, and takes its id as item data.
    edit->setText("Bo");
    child<QLineEdit>(d, "txtZip")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(c->currentText(), "Boston");
    EXPECT_EQ(c->currentData().toInt(), boston);
    EXPECT_TRUE(d->bCityChanged);

    // A city that begins no listed one stays as typed.
    edit->setText("Cambridge");
    c->setFocus();
    child<QLineEdit>(d, "txtZip")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(c->currentText(), "Cambridge");
    EXPECT_EQ(c->count(), 2);
}

TEST_F(CustDetailTest, PickingAStateCountsAsAChange)
{
    frmCustDetail* d = openDetail("edit", ann);
    QComboBox* s = combo(d, "Combo2");
    // Delete first, then a pick: the new state is not lost.
    s->setFocus();
    // Delete clears the state first; the pick that follows, with activated emitted as for a user,
    // must still be recorded and saved as 7.
    QTest::keyClick(s, Qt::Key_Delete);
    s->setCurrentIndex(s->findData(7));
    emit s->activated(s->currentIndex());
    child<QLineEdit>(d, "txtZip")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(d->bStateChanged);
    EXPECT_TRUE(child<QToolButton>(d, "cmdOK")->isEnabled());
    save(d);
    EXPECT_EQ(count("SELECT StateID FROM Customers WHERE CustomerID=?", {ann}), 7);
}

TEST_F(CustDetailTest, EscapeClosesThroughTheSamePrompt)
{
    frmCustDetail* d = openDetail("edit", ann);
    d->activateWindow();
    type(d, "txtZip", "1");
    ui->msgAnswers = {vbCancel};
    // Esc in a box goes through the same close prompt, and Cancel keeps the window.
    QTest::keyClick(box(d, "txtZip"), Qt::Key_Escape);
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(CustDetailTest, ANewCustomerIsTypedByKeysAlone)
{
    frmCustDetail* d = openDetail("new", 0);
    d->activateWindow();
    QCoreApplication::processEvents();
    // Returns the focused widget's name, giving the combo box's name when focus is in its own line
    // edit.
    auto focused = [] {
        QWidget* f = QApplication::focusWidget();
        // An editable list's own box stands for the list.
        if (f && qobject_cast<QComboBox*>(f->parentWidget()))
            f = f->parentWidget();
        return f ? f->objectName() : QString();
    };
    auto press = [&](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Keys go to the window handle, so focus routing decides which box receives them, as for a
        // user.
        QTest::keyClick(d->windowHandle(), Qt::Key(key), mods);
        QCoreApplication::processEvents();
    };
    auto type = [&](const QString& text) {
        for (QChar c : text)
            QTest::keyClick(d->windowHandle(), c.toLatin1());
        QCoreApplication::processEvents();
    };

    ASSERT_EQ(focused(), "txtFirstName");
    const QStringList order = {"txtFirstName", "txtLastName",  "txtAddress",    "Combo1",         "Combo2",
                               "txtZip",       "txtHomePhone", "txtWorkPhone",  "txtOtherPhone",  "txtMobilePhone",
                               "txtE_mail",    "txtNotes"};
    // Combo2 gets no text; Down picks a state, whose id is only checked to be above 0.
    const QStringList typed = {"Cy", "Ng", "1 Elm St", "Bozeman", "", "59715", "555-0101", "555-0102",
                               "555-0103", "555-0104", "cy@example.org", "Likes soup"};
    for (int i = 0; i < order.size(); ++i) {
        ASSERT_EQ(focused(), order[i]) << i;
        type(typed[i]);
        if (order[i] == "Combo2")
            press(Qt::Key_Down);   // a state picked from the list
        press(Qt::Key_Tab);
    }
    // Tab moves focus out of the notes instead of being typed into them.
    EXPECT_NE(focused(), "txtNotes");   // Tab leaves the notes
    // Ctrl+S saves with no message, so every required field was filled by keys alone.
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(ui->messages.isEmpty());
    const int id = d->piEditID;
    ASSERT_GT(id, 0);
    const QStringList columns = {"FirstName", "LastName", "Address", "Zip", "HomePhone", "WorkPhone",
                                 "OtherPhone", "MobilePhone", "E_mail", "Notes"};
    const QStringList stored = {"Cy", "Ng", "1 Elm St", "59715", "555-0101", "555-0102", "555-0103",
                                "555-0104", "cy@example.org", "Likes soup"};
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM Customers WHERE CustomerID=?").arg(columns[i]), {id}).toString(),
                  stored[i]);
    EXPECT_EQ(count("SELECT CityID FROM Customers WHERE CustomerID=?", {id}), bozeman);
    EXPECT_GT(count("SELECT StateID FROM Customers WHERE CustomerID=?", {id}), 0);
}

TEST_F(CustDetailTest, AStoredCustomerOpensWithTheFocusInFirstName)
{
    // Typed keys go into the first box, as for a new customer.
    frmCustDetail* d = openDetail("edit", ann);
    d->activateWindow();
    QCoreApplication::processEvents();
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), "txtFirstName");
}

TEST_F(CustDetailTest, LongBoxesShowTheirStart)
{
    // Both texts are wider than their boxes, so a cursor at the end would hide their start.
    const QString address = QStringLiteral("Apartment 12, The Old Mill Buildings, 1234 Long Riverside Avenue West");
    const QString mail = QStringLiteral("a.very.long.address.for.the.customer@mail.example-domain.org");
    exec("UPDATE Customers SET Address=?, E_mail=? WHERE CustomerID=?", {address, mail, ann});
    frmCustDetail* d = openDetail("edit", ann);
    for (const char* name : {"txtFirstName", "txtAddress", "txtE_mail"}) {
        QLineEdit* b = box(d, name);
        EXPECT_EQ(b->cursorPosition(), 0) << name;
    }
    EXPECT_EQ(box(d, "txtAddress")->text(), address);
    // With two customers, two Nexts return to Ann and reload the same address, again shown from
    // its start.
    child<QToolButton>(d, "cmdNext")->click();
    child<QToolButton>(d, "cmdNext")->click();
    EXPECT_EQ(box(d, "txtAddress")->text(), address);
    EXPECT_EQ(box(d, "txtAddress")->cursorPosition(), 0);
}

TEST_F(CustDetailTest, EveryTabOffersEachAccessKeyOnce)
{
    frmCustDetail* d = openDetail("edit", ann);
    auto* tabs = child<QTabWidget>(d, "SSTab1");
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        // accesskeys::clashes lists the clashing keys on what the current tab shows; joined it
        // must be empty for every tab.
        EXPECT_EQ(accesskeys::clashes(d).join("; ").toStdString(), "") << tabs->tabText(i).toStdString();
    }
}

TEST_F(CustDetailTest, HistoryRangesReadAWholeDateAsTyped)
{
    // A four-digit year typed into a box showing two would lose its last digits.
    const QLocale saved;
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        frmCustDetail* d = openDetail("edit", ann);
        // The typed date follows the locale's short format: month/day/year where it uses '/', else
        // day.month.year, both meaning 1 March 2027.
        const QString typed = locale.toString(QDate(2027, 3, 1), QLocale::ShortFormat).contains('/')
            ? QStringLiteral("3/1/2027") : QStringLiteral("1.3.2027");
        for (const char* name : {"txtMenuHistoryDateFrom", "MenuHistoryDateto", "txtReciHistFromDate",
                                 "txtReciHistToDate"}) {
            auto* box = child<QDateEdit>(d, name);
            box->setFocus(Qt::TabFocusReason);
            // Typing starts in the first section, so the whole date, four-digit year included, is
            // typed from the start.
            box->setCurrentSectionIndex(0);
            box->setSelectedSection(box->sectionAt(0));
            QTest::keyClicks(box, typed);
            EXPECT_EQ(box->date(), QDate(2027, 3, 1)) << name << " " << typed.toStdString();
            EXPECT_TRUE(box->text().contains("2027")) << name;
        }
        d->close();
        QApplication::processEvents();
    }
    QLocale::setDefault(saved);
}

// Opened on a customer another program removed: said, and the window closes
// without a blank customer to save.
TEST_F(CustDetailTest, AnEditorOnAGoneCustomerSaysSoAndCloses)
{
    // bob + 100 is above every id stored, so this customer is not in the file.
    const int customers = scalar("SELECT count(*) FROM Customers").toInt();
    openDetail("edit", bob + 100);
    // Events run a few times and deferred deletes are sent so the editor that closed itself is
    // destroyed and custDetailWindow returns null.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "The customer is no longer in the data file.");
    EXPECT_EQ(custDetailWindow(), nullptr);
    // No row was inserted for the missing customer.
    EXPECT_EQ(scalar("SELECT count(*) FROM Customers").toInt(), customers);
}
