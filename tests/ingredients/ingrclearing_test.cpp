// Clearing a box in the ingredient editor is an edit at its first key, as
// typing in it is: Save is offered at once and the save stores what the box
// shows.

#include "ingrtest.h"

#include "data/catalogueids.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Broccoli in the Dairy section with Iron 0.7, so each box a case clears starts out holding text.
class IngrClearingTest : public IngredientWindowTest {
protected:
    void SetUp() override
    {
        IngredientWindowTest::SetUp();
        // The section is found by its name and kept in dairy, so each pass of the loop can put
        // Grouping back as it was.
        dairy = scalar("SELECT StoreSectionID FROM StoreSections WHERE SectionName='Dairy'").toInt();
        ingredient(100001, "broccoli", 34, dairy);
        exec("UPDATE Ingredients SET Iron=0.7 WHERE IngredientID=100001");
    }
    int dairy = 0;
};

// Ctrl+A on the given widget; for Store Location the cases send it to the combo's line edit.
void selectAll(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
}

} // namespace

TEST_F(IngrClearingTest, ClearingABoxIsAnEditAtItsFirstKey)
{
    // One row per way of clearing a box. stored is the column after the save: 0 for a cleared
    // number box, a null QVariant for a cleared Small (stored as NULL), and the old name when the
    // save is refused.
    const struct {
        const char* name;
        const char* box;
        std::function<void(QWidget*)> keys;
        const char* column;
        QVariant stored;            // after the save; the data file unchanged when refused
        const char* shown;          // the box after the save
        const char* refusal;        // the save's message, if any
    } edits[] = {
        {"Serving Size: Ctrl+A, Delete", "txtUnitQuantity",
         [](QWidget* e) { selectAll(e); QTest::keyClick(e, Qt::Key_Delete); }, "UnitQuantity", 0, "0", nullptr},
        {"1 whole small: Ctrl+A, cut", "txtSmall",
         [](QWidget* e) { selectAll(e); QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier); }, "Small", QVariant(), "",
         nullptr},
        {"Iron: Backspace to the start", "txtIron",
         [](QWidget* e) { for (int i = 0; i < 3; ++i) QTest::keyClick(e, Qt::Key_Backspace); }, "Iron", 0, "0",
         nullptr},
        {"Singular Name: Ctrl+A, Backspace", "txtName",
         [](QWidget* e) { selectAll(e); QTest::keyClick(e, Qt::Key_Backspace); }, "Name", "broccoli", "",
         "Ingredient Name is required."},
        {"Store Location: Ctrl+A, Backspace", "Combo1",
         [](QWidget* e) { selectAll(e); QTest::keyClick(e, Qt::Key_Backspace); }, "Grouping", kDefaultStoreSection,
         "Other", nullptr},
        // Taken today and after.
        {"Iron typed", "txtIron", [](QWidget* e) { selectAll(e); QTest::keyClicks(e, "2"); }, "Iron", 2, "2", nullptr},
    };
    // Each pass opens a fresh editor and puts the row back at its end, so no case sees another's
    // save.
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        QPointer<frmIngrDetail> d = openEditor(QStringLiteral("edit"), 100001);
        QWidget* box = child<QWidget>(d, e.box);
        QLineEdit* keys = qobject_cast<QLineEdit*>(box);
        // A combo box is not a QLineEdit, so its keys go to its own line edit.
        if (auto* c = qobject_cast<QComboBox*>(box))
            keys = c->lineEdit();
        box->setFocus(Qt::OtherFocusReason);
        // The cursor goes to the end so three Backspaces remove all of "0.7".
        keys->end(false);
        // Opened with no edit, nothing is offered to save.
        EXPECT_FALSE(child<QToolButton>(d, "cmdOK")->isEnabled());
        e.keys(keys);
        // Offered at the key, before the box is left.
        EXPECT_TRUE(child<QToolButton>(d, "cmdOK")->isEnabled());
        EXPECT_TRUE(child<QAction>(d, "mnuSave")->isEnabled());
        // Print is off while the editor holds an unsaved edit.
        EXPECT_FALSE(child<QToolButton>(d, "cmdPrint")->isEnabled());
        // Tab leaves the box, and settle lets the leave handlers run before the save.
        keyWithText(keys, Qt::Key_Tab);
        settle();
        EXPECT_TRUE(child<QToolButton>(d, "cmdOK")->isEnabled());
        // A refused save is checked against this snapshot of Ingredients.
        const QStringList before = dump({"Ingredients"});
        ui->messages.clear();
        // Ctrl+S goes to whatever holds the focus after the Tab, as a user's key would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        settle();
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM Ingredients WHERE IngredientID=100001").arg(e.column)),
                  e.stored);
        if (e.refusal) {
            ASSERT_EQ(ui->messages.size(), 1);
            EXPECT_EQ(ui->messages[0].prompt, e.refusal);
            EXPECT_EQ(dump({"Ingredients"}), before);
            // A refused save leaves the edit in place, still unsaved.
            EXPECT_TRUE(d->bDirty);
        } else {
            EXPECT_TRUE(ui->messages.isEmpty());
            EXPECT_FALSE(d->bDirty);
        }
        // After the save the editor shows what the file holds.
        EXPECT_EQ(qobject_cast<QComboBox*>(box) ? static_cast<QComboBox*>(box)->currentText() : keys->text(),
                  QString::fromUtf8(e.shown));
        // Cleared so that deleting the editor asks nothing.
        d->bDirty = false;
        delete d.data();
        settle();
        // The row goes back to its first values, with Grouping bound to the Dairy ID read in
        // SetUp.
        exec("UPDATE Ingredients SET Name='broccoli', UnitQuantity=100, Small=50, Iron=0.7, Grouping=? "
             "WHERE IngredientID=100001",
             {dairy});
    }
}
