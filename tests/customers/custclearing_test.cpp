// Clearing a box in the customer editor is an edit at its first key, as
// typing in it is: OK and Save Record are offered at once and the save stores
// what the box shows (a City cleared stores no city).

#include "custtest.h"

#include "platform/msgbox.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

using CustClearingTest = CustEditorTest;

struct Edit {
    const char* name;
    const char* box;   // the City when it is Combo1
    std::function<void(QWidget*)> keys;
    const char* column;
    QVariant stored;   // after the save
    std::function<void(QWidget*, ScriptedBackend&)> save;
};

void selectAll(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
}

void ctrlS(QWidget*, ScriptedBackend&)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
}

} // namespace

TEST_F(CustClearingTest, ClearingABoxIsAnEditAtItsFirstKey)
{
    const Edit edits[] = {
        {"City: Ctrl+A, Backspace", "Combo1",
         [](QWidget* e) { selectAll(e); QTest::keyClick(e, Qt::Key_Backspace); }, "ifnull(CityID, 0)", 0, ctrlS},
        {"City: Ctrl+A, Delete", "Combo1",
         [](QWidget* e) { selectAll(e); QTest::keyClick(e, Qt::Key_Delete); }, "ifnull(CityID, 0)", 0,
         [](QWidget* d, ScriptedBackend&) { d->findChild<QToolButton*>("cmdOK")->click(); }},
        {"City: Ctrl+A, cut", "Combo1",
         [](QWidget* e) { selectAll(e); QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier); }, "ifnull(CityID, 0)", 0,
         [](QWidget* d, ScriptedBackend&) { d->findChild<QAction*>("mnuSave")->trigger(); }},
        {"City: Backspace to the end", "Combo1",
         [](QWidget* e) { for (int i = 0; i < 6; ++i) QTest::keyClick(e, Qt::Key_Backspace); }, "ifnull(CityID, 0)", 0,
         ctrlS},
        // Esc asks; Cancel keeps the edit, still offered to OK.
        {"City cleared, Esc, Cancel", "Combo1",
         [](QWidget* e) { selectAll(e); QTest::keyClick(e, Qt::Key_Backspace); }, "ifnull(CityID, 0)", 0,
         [](QWidget* d, ScriptedBackend& ui) {
             ui.msgAnswers = {vbCancel};
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             settle();
             EXPECT_TRUE(d->findChild<QToolButton*>("cmdOK")->isEnabled());
             d->findChild<QToolButton*>("cmdOK")->click();
         }},
        {"City cleared, Next, Yes", "Combo1",
         [](QWidget* e) { selectAll(e); QTest::keyClick(e, Qt::Key_Backspace); }, "ifnull(CityID, 0)", 0,
         [](QWidget* d, ScriptedBackend& ui) {
             ui.msgAnswers = {vbYes};
             d->findChild<QToolButton*>("cmdNext")->click();
         }},
        // Taken today and after.
        {"City typed", "Combo1", [](QWidget* e) { selectAll(e); QTest::keyClicks(e, "Bozeman"); }, "CityName",
         "Bozeman", ctrlS},
        {"Address: Ctrl+A, Backspace", "txtAddress",
         [](QWidget* e) { selectAll(e); QTest::keyClick(e, Qt::Key_Backspace); }, "Address", "", ctrlS},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        exec("UPDATE Customers SET CityID=?, Address='1 Main St' WHERE CustomerID=?", {boston, ann});
        QPointer<frmCustDetail> d = open(ann);
        QWidget* box = child<QWidget>(d, e.box);
        QWidget* keys = box;
        if (auto* c = qobject_cast<QComboBox*>(box)) {
            ASSERT_EQ(c->currentText(), "Boston");
            keys = c->lineEdit();
        }
        box->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(keys))
            edit->end(false);
        e.keys(keys);
        // Offered at the key, before the box is left.
        EXPECT_TRUE(child<QToolButton>(d, "cmdOK")->isEnabled());
        EXPECT_TRUE(child<QAction>(d, "mnuSave")->isEnabled());
        EXPECT_FALSE(child<QToolButton>(d, "cmdPrint")->isEnabled());
        QTest::keyClick(keys, Qt::Key_Tab);
        settle();
        EXPECT_TRUE(child<QToolButton>(d, "cmdOK")->isEnabled());
        ui->messages.clear();
        e.save(d, *ui);
        settle();
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM Customers LEFT JOIN Cities USING (CityID) WHERE CustomerID=?")
                             .arg(e.column),
                         {ann}),
                  e.stored);
        if (d && d->piEditID == ann) {
            EXPECT_FALSE(child<QToolButton>(d, "cmdOK")->isEnabled());
            EXPECT_FALSE(d->hasUnsavedChanges());
        }
        if (d) {
            d->clearChanged();
            delete d.data();
            settle();
        }
    }
}

// Delete pressed in the state list, then another state picked by the keys:
// the new state is a change and is stored.
TEST_F(CustClearingTest, AStatePickedAfterDeleteIsStored)
{
    exec("UPDATE Customers SET StateID=5 WHERE CustomerID=?", {ann});
    frmCustDetail* d = open(ann);
    auto* state = child<QComboBox>(d, "Combo2");
    state->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(state, Qt::Key_Delete);
    QTest::keyClick(state, Qt::Key_Down);
    const QVariant picked = state->currentData();
    ASSERT_NE(picked.toInt(), 5);
    QTest::keyClick(state, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(child<QToolButton>(d, "cmdOK")->isEnabled());
    ctrlS(d, *ui);
    settle();
    EXPECT_EQ(scalar("SELECT StateID FROM Customers WHERE CustomerID=?", {ann}), picked);
}

// The state list's empty first entry is none: Delete, Backspace or the mouse
// choose it, an edit at once; the save stores StateID 0 and the customer
// reopens with no state. A state picked is stored as today.
TEST_F(CustClearingTest, AStateIsClearedByItsEmptyEntry)
{
    struct Case {
        const char* name;
        std::function<void(QComboBox*)> choose;
        bool none;
    };
    const Case cases[] = {
        {"Delete", [](QComboBox* c) { QTest::keyClick(c, Qt::Key_Delete); }, true},
        {"Backspace", [](QComboBox* c) { QTest::keyClick(c, Qt::Key_Backspace); }, true},
        {"the empty entry picked",
         [](QComboBox* c) {
             c->setCurrentIndex(0);
             Q_EMIT c->activated(0);
         },
         true},
        {"another state picked", [](QComboBox* c) { QTest::keyClick(c, Qt::Key_Down); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE Customers SET StateID=5, Zip='02134' WHERE CustomerID=?", {ann});
        QPointer<frmCustDetail> d = open(ann);
        auto* state = child<QComboBox>(d, "Combo2");
        ASSERT_EQ(state->itemText(0), QString());
        ASSERT_EQ(state->itemData(0).toInt(), 0);
        ASSERT_FALSE(state->currentText().isEmpty());
        state->setFocus(Qt::OtherFocusReason);
        c.choose(state);
        if (c.none) {
            EXPECT_EQ(state->currentText(), QString());
            // Offered at the key, before the list is left.
            EXPECT_TRUE(child<QToolButton>(d, "cmdOK")->isEnabled());
        }
        QTest::keyClick(state, Qt::Key_Tab);
        settle();
        EXPECT_TRUE(child<QToolButton>(d, "cmdOK")->isEnabled());
        child<QToolButton>(d, "cmdOK")->click();
        settle();
        const int stored = scalar("SELECT StateID FROM Customers WHERE CustomerID=?", {ann}).toInt();
        if (c.none)
            EXPECT_EQ(stored, 0);
        else
            EXPECT_NE(stored, 5);
        if (d)
            delete d.data();
        settle();
        d = open(ann);
        EXPECT_EQ(child<QComboBox>(d, "Combo2")->currentText().isEmpty(), c.none);
        EXPECT_FALSE(child<QToolButton>(d, "cmdOK")->isEnabled());
        delete d.data();
        settle();
    }
}

// Delete in the state list of a customer without a state changes nothing.
TEST_F(CustClearingTest, DeleteInAnEmptyStateIsNoEdit)
{
    frmCustDetail* d = open(ann);
    auto* state = child<QComboBox>(d, "Combo2");
    state->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(state, Qt::Key_Delete);
    QTest::keyClick(state, Qt::Key_Tab);
    settle();
    EXPECT_FALSE(child<QToolButton>(d, "cmdOK")->isEnabled());
}

// A city or state row another program stored under id 0 is never what a
// customer holding 0 (none) shows, nor offered by the lists.
TEST_F(CustClearingTest, RowsStoredUnderIdZeroAreNeitherShownNorOffered)
{
    exec("INSERT INTO Cities (CityID, CityName) VALUES (0, 'Zeroville')");
    exec("INSERT INTO States (StateID, StateName) VALUES (0, 'ZZ (Zero)')");
    exec("UPDATE Customers SET CityID=0, StateID=0 WHERE CustomerID=?", {ann});
    exec("UPDATE Customers SET CityID=?, StateID=5 WHERE CustomerID=?", {boston, bob});
    for (const int who : {ann, bob}) {
        frmCustDetail* d = open(who);
        auto* city = child<QComboBox>(d, "Combo1");
        auto* state = child<QComboBox>(d, "Combo2");
        EXPECT_EQ(city->findText("Zeroville"), -1);
        EXPECT_EQ(state->findText("ZZ (Zero)"), -1);
        if (who == ann) {
            EXPECT_EQ(city->currentText(), QString());
            EXPECT_EQ(state->currentText(), QString());
        } else {
            // A real row still shows.
            EXPECT_EQ(city->currentText(), "Boston");
            EXPECT_FALSE(state->currentText().isEmpty());
        }
        EXPECT_FALSE(child<QToolButton>(d, "cmdOK")->isEnabled());
        delete d;
        settle();
    }
}
