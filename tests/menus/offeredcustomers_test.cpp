// The windows that offer customers offer those on file and not removed, read
// again when they come back after the customer list or editor changed them;
// a menu is never saved for a customer removed meanwhile.

#include "plannerfixture.h"
#include "windowfocus.h"

#include "customers/frmCustList.h"
#include "platform/msgbox.h"
#include "sharedui/windowdirectory.h"

#include <QComboBox>
#include <QListView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace {

const QString kDoraRefused = QStringLiteral(
    "The menu was not saved: the customer \"Ng, Dora\" was removed from the customer list.\r\n\r\n"
    "Choose another customer for this menu and save again.");

class OfferedCustomersTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        dora = addCustomer("Dora", "Ng");
        bob = addCustomer("Bob", "Jones");
        menu = addMenu(ann, QDate::currentDate().addDays(2), "Tuesday");
        addMenuLine(menu, 100001, 3);
    }
    void TearDown() override
    {
        QLocale::setDefault(saved);
        PlannerTest::TearDown();
    }
    frmMenu* openPlanner(qint64 id)
    {
        frmMenu* w = openMenu(id);
        w->activateWindow();
        QApplication::processEvents();
        return w;
    }
    // The customer list beside the planner removes a customer as the user
    // does: the row selected, Delete, Yes; then the planner is taken up again.
    void removeInCustomerList(QWidget* back, const QString& name)
    {
        auto* list = windowFor<frmCustList>(windowDirectory().fCustList);
        list->show();
        list->activateWindow();
        QApplication::processEvents();
        auto* rows = child<QTreeWidget>(list, "lvResults");
        rows->clearSelection();
        QTreeWidgetItem* row = rowWithText(rows, name);
        ASSERT_NE(row, nullptr) << name.toStdString();
        rows->setCurrentItem(row);
        row->setSelected(true);
        ui->msgAnswers = {vbYes};
        click(list, "cmdDelete");
        ASSERT_NE(scalar("SELECT Deleted FROM Customers WHERE LastName || ', ' || FirstName = ?", {name}).toInt(), 0);
        back->activateWindow();
        QApplication::processEvents();
        ASSERT_TRUE(back->isActiveWindow());
    }
    // The customers the box lists to pick from.
    static QStringList offered(QWidget* w, const char* box = "dcCustomer")
    {
        QStringList out;
        auto* combo = child<QComboBox>(w, box);
        auto* view = qobject_cast<QListView*>(combo->view());
        for (int i = 0; i < combo->count(); ++i)
            if (!view || !view->isRowHidden(i))
                out << combo->itemText(i);
        return out;
    }
    static void ctrlS(QWidget* w)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // Types a note, which the save must not lose.
    static void typeNote(frmMenu* w, const char* text)
    {
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(0);
        auto* notes = child<QPlainTextEdit>(w, "txtNotes");
        notes->setFocus();
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, text);
    }
    // Picks a customer in the planner's box; the box is left by Tab, which
    // asks the change question.
    static void pickCustomer(frmMenu* w, const QString& name, bool leave)
    {
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(0);
        auto* combo = child<QComboBox>(w, "dcCustomer");
        combo->setFocus();
        const int index = combo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        combo->setCurrentIndex(index);
        if (leave)
            QTest::keyClick(combo, Qt::Key_Tab);
        QApplication::processEvents();
    }
    qint64 storedCustomer() { return scalar("SELECT CustomerID FROM Menus WHERE MenuID=?", {menu}).toLongLong(); }
    QString storedNote() { return scalar("SELECT Note FROM Menus WHERE MenuID=?", {menu}).toString(); }

    QLocale saved;
    qint64 dora = 0, bob = 0, menu = 0;
};

const QLocale kLocales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)};

TEST_F(OfferedCustomersTest, ThePlannerOffersTheCustomersOnFileWhenItComesBackKeepingTheChoice)
{
    for (const QLocale& locale : kLocales) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        exec("UPDATE Customers SET Deleted=0");
        exec("DELETE FROM Customers WHERE LastName='Ortiz'");
        frmMenu* w = openPlanner(menu);
        ASSERT_EQ(offered(w), (QStringList{"Jones, Bob", "Ng, Dora", "Smith, Ann"}));

        // Renamed in the customer editor: shown under the new name, no change.
        exec("UPDATE Customers SET LastName='Smith-Lee' WHERE CustomerID=?", {ann});
        activateElsewhereAndBack(w);
        EXPECT_EQ(child<QComboBox>(w, "dcCustomer")->currentText(), "Smith-Lee, Ann");
        EXPECT_EQ(child<QLineEdit>(w, "TxtCustomerFirstnLast")->text(), "Smith-Lee, Ann");
        EXPECT_FALSE(w->bChanged);

        // Bob picked and not taken yet; meanwhile Dora is removed and Eve saved.
        pickCustomer(w, "Jones, Bob", false);
        exec("INSERT INTO Customers (FirstName, LastName) VALUES ('Eve', 'Ortiz')");
        removeInCustomerList(w, "Ng, Dora");
        EXPECT_EQ(offered(w), (QStringList{"Jones, Bob", "Ortiz, Eve", "Smith-Lee, Ann"}));
        EXPECT_EQ(child<QComboBox>(w, "dcCustomer")->currentText(), "Jones, Bob");
        EXPECT_EQ(child<QLineEdit>(w, "TxtCustomerFirstnLast")->text(), "Smith-Lee, Ann");
        EXPECT_TRUE(w->bChanged);   // a pick is a change at once

        // Leaving the box asks about Bob as ever; Eve may be chosen next.
        ui->messages.clear();
        ui->msgAnswers = {vbYes};
        QTest::keyClick(child<QComboBox>(w, "dcCustomer"), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].title, "Warning - Changing Customer");
        ctrlS(w);
        EXPECT_EQ(storedCustomer(), bob);
        EXPECT_FALSE(w->bChanged);
        w->close();
        delete windowDirectory().fCustList.data();
        exec("UPDATE Menus SET CustomerID=? WHERE MenuID=?", {ann, menu});
        exec("UPDATE Customers SET LastName='Smith' WHERE CustomerID=?", {ann});
    }
}

TEST_F(OfferedCustomersTest, ACustomerPickedAndRemovedMeanwhileIsRefusedAndTheEditsStay)
{
    for (const QLocale& locale : kLocales) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        exec("UPDATE Customers SET Deleted=0");
        frmMenu* w = openPlanner(menu);
        typeNote(w, " dinner");
        pickCustomer(w, "Ng, Dora", false);
        removeInCustomerList(w, "Ng, Dora");
        // The text stays in the box, but Dora is no longer offered.
        EXPECT_EQ(child<QComboBox>(w, "dcCustomer")->currentText(), "Ng, Dora");
        EXPECT_FALSE(offered(w).contains("Ng, Dora"));

        ui->messages.clear();
        ctrlS(w);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].prompt, "You must choose a valid customer.");
        EXPECT_EQ(storedCustomer(), ann);
        EXPECT_EQ(storedNote(), "Tuesday");
        EXPECT_TRUE(w->bChanged);
        EXPECT_EQ(child<QPlainTextEdit>(w, "txtNotes")->toPlainText(), "Tuesday dinner");
        EXPECT_EQ(QApplication::focusWidget(), child<QComboBox>(w, "dcCustomer"));
        w->setChanged(false);
        w->close();
        delete windowDirectory().fCustList.data();
    }
}

// The way: the customer changed and confirmed, then removed in the
// customer list before the save.
TEST_F(OfferedCustomersTest, AMenuIsNotSavedForACustomerRemovedMeanwhile)
{
    for (const QLocale& locale : kLocales) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        exec("UPDATE Customers SET Deleted=0");
        frmMenu* w = openPlanner(menu);
        typeNote(w, " dinner");
        ui->msgAnswers = {vbYes};
        pickCustomer(w, "Ng, Dora", true);
        ASSERT_EQ(child<QLineEdit>(w, "TxtCustomerFirstnLast")->text(), "Ng, Dora");
        removeInCustomerList(w, "Ng, Dora");
        // The menu's customer is gone: neither shown nor offered.
        EXPECT_EQ(child<QComboBox>(w, "dcCustomer")->currentText(), "");
        EXPECT_FALSE(offered(w).contains("Ng, Dora"));

        ui->messages.clear();
        ctrlS(w);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].prompt, kDoraRefused);
        EXPECT_EQ(ui->messages[0].flags, vbOKOnly | vbExclamation);
        // The menu on file is as it was; the window keeps every edit.
        EXPECT_EQ(storedCustomer(), ann);
        EXPECT_EQ(storedNote(), "Tuesday");
        EXPECT_EQ(storedLines(menu), QStringList{"3/1/100001/4/1/10"});
        EXPECT_TRUE(w->bChanged);
        EXPECT_EQ(child<QPlainTextEdit>(w, "txtNotes")->toPlainText(), "Tuesday dinner");
        EXPECT_EQ(QApplication::focusWidget(), child<QComboBox>(w, "dcCustomer"));

        // Another customer, confirmed, takes the menu.
        ui->msgAnswers = {vbYes};
        pickCustomer(w, "Jones, Bob", true);
        ctrlS(w);
        EXPECT_EQ(storedCustomer(), bob);
        EXPECT_EQ(storedNote(), "Tuesday dinner");
        EXPECT_FALSE(w->bChanged);
        w->close();
        delete windowDirectory().fCustList.data();
        exec("UPDATE Menus SET CustomerID=?, Note='Tuesday' WHERE MenuID=?", {ann, menu});
    }
}

// A menu stored for a customer removed since keeps them, shown as none: its
// own save is not a move.
TEST_F(OfferedCustomersTest, AMenuOfARemovedCustomerIsStillSavedForThem)
{
    frmMenu* w = openPlanner(menu);
    removeInCustomerList(w, "Smith, Ann");
    EXPECT_EQ(child<QComboBox>(w, "dcCustomer")->currentText(), "");
    EXPECT_EQ(child<QLineEdit>(w, "TxtCustomerFirstnLast")->text(), "");
    EXPECT_EQ(offered(w), (QStringList{"Jones, Bob", "Ng, Dora"}));
    typeNote(w, " dinner");
    ui->messages.clear();
    ctrlS(w);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(storedNote(), "Tuesday dinner");
    EXPECT_EQ(storedCustomer(), ann);
}

TEST_F(OfferedCustomersTest, ANewMenuForACustomerRemovedMeanwhileIsNotWritten)
{
    ui->modalHandlers["frmMenuNew"] = [](QWidget* dlg) {
        auto* combo = child<QComboBox>(dlg, "Combo1");
        combo->setCurrentIndex(combo->findText("Ng, Dora"));
        child<ServiceDateBox>(dlg, "DTPicker1")->setDate(QDate::currentDate().addDays(1));
        click(dlg, "cmdOK");
    };
    auto* w = new frmMenu;
    w->prepare("new", 0, nullptr);
    w->show();
    w->activateWindow();
    QApplication::processEvents();
    removeInCustomerList(w, "Ng, Dora");
    const int menus = scalar("SELECT count(*) FROM Menus").toInt();
    ui->messages.clear();
    ctrlS(w);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, kDoraRefused);
    EXPECT_EQ(scalar("SELECT count(*) FROM Menus").toInt(), menus);
    EXPECT_EQ(w->plEditID, -1);
    ui->msgAnswers = {vbYes};
    pickCustomer(w, "Jones, Bob", true);
    ctrlS(w);
    EXPECT_EQ(scalar("SELECT count(*) FROM Menus").toInt(), menus + 1);
    EXPECT_EQ(scalar("SELECT CustomerID FROM Menus WHERE MenuID=?", {w->plEditID}).toLongLong(), bob);
}

TEST_F(OfferedCustomersTest, TheNewMenuDialogFollowsTheCustomersKeepingTheChoice)
{
    QStringList first, second, third;
    QString chosen, chosenLast;
    ui->modalHandlers["frmMenuNew"] = [&](QWidget* dlg) {
        auto* combo = child<QComboBox>(dlg, "Combo1");
        combo->setCurrentIndex(combo->findText("Ng, Dora"));
        first = offered(dlg, "Combo1");
        // Another window removes Bob and saves Eve.
        exec("UPDATE Customers SET Deleted=-1 WHERE CustomerID=?", {bob});
        exec("INSERT INTO Customers (FirstName, LastName) VALUES ('Eve', 'Ortiz')");
        activateElsewhereAndBack(dlg);
        second = offered(dlg, "Combo1");
        chosen = combo->currentText();
        // Dora herself goes: the first customer is chosen.
        exec("UPDATE Customers SET Deleted=-1 WHERE CustomerID=?", {dora});
        activateElsewhereAndBack(dlg);
        third = offered(dlg, "Combo1");
        chosenLast = combo->currentText();
        click(dlg, "cmdCancel");
    };
    frmMenu w;
    w.prepare("new", 0, nullptr);
    EXPECT_EQ(first, (QStringList{"Jones, Bob", "Ng, Dora", "Smith, Ann"}));
    EXPECT_EQ(second, (QStringList{"Ng, Dora", "Ortiz, Eve", "Smith, Ann"}));
    EXPECT_EQ(chosen, "Ng, Dora");
    EXPECT_EQ(third, (QStringList{"Ortiz, Eve", "Smith, Ann"}));
    EXPECT_EQ(chosenLast, "Ortiz, Eve");
    EXPECT_TRUE(ui->messages.isEmpty());
}

} // namespace
