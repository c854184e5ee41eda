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
