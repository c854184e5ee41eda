// The ingredient editor asked to open while it is open (New, Edit or Copy
// from the list, also after it hid): it keeps its ingredient, its id and
// its unsaved edits, and nothing is copied.

#include "ingrtest.h"
#include "listrows.h"

#include <QAction>
#include <QToolButton>
#include <QTreeView>

namespace {

// Fixture that drives the ingredient list by command words and reads back what is on file, so each
// case below is one row of data rather than its own test.
class IngrOpenAgainTest : public IngredientWindowTest {
protected:
    // Every command except "new" first selects a named row so that Edit, Copy or Ctrl+Y act on
    // that ingredient; settle() runs afterwards so the checks see the windows after their events
    // have run, and an unknown word fails the test and returns before settling.
    void command(frmIngrList* list, const QString& what)
    {
        auto* lv = child<QTreeView>(list, "lvResults");
        // The selection is cleared first so that only the named row is selected when the button
        // acts.
        auto pick = [&](const QString& name) {
            lv->clearSelection();
            selectListRow(lv, listRowOf(lv, name));
        };
        if (what == "new") {
            child<QToolButton>(list, "cmdNew")->click();
        } else if (what == "edit salt") {
            pick("salt");
            child<QToolButton>(list, "cmdEdit")->click();
        } else if (what == "edit pepper") {
            pick("pepper");
            child<QToolButton>(list, "cmdEdit")->click();
        } else if (what == "copy") {
            pick("pepper");
            child<QToolButton>(list, "cmdDuplicate")->click();
        } else if (what == "ctrl+y") {
            pick("pepper");
            child<QAction>(list, "mnuRecCopy")->trigger();
        } else {
            FAIL() << what.toStdString();
        }
        settle();
    }
    // Rows are ordered by IngredientID so the joined text is stable, for example "100001
    // pepper|100005 salt", and it can be compared with onFileAfterSave joined by '|'.
    std::string onFile()
    {
        return scalar("SELECT group_concat(IngredientID || ' ' || Name, '|') FROM "
                      "(SELECT * FROM Ingredients ORDER BY IngredientID)").toString().toStdString();
    }
};

} // namespace

TEST_F(IngrOpenAgainTest, TheOpenEditorKeepsWhatItHoldsAndNothingIsCopied)
{
    struct Case {
        const char* what;
        QStringList commands;     // the first opens the editor
        const char* typedName;    // typed after the first command, or nullptr
        const char* nameShown;
        // A copy is expected to show 100006 before any save, the id after salt's 100005, and to be
        // on file already; a new ingredient shows 0.
        qint32 idShown;           // 0: a new ingredient, its id taken at the save
        QStringList onFileAfterSave;
    } const cases[] = {
        {"New once", {"new"}, "Basil", "Basil", 0, {"100001 pepper", "100005 salt", "100006 Basil"}},
        {"New twice", {"new", "new"}, "Basil", "Basil", 0, {"100001 pepper", "100005 salt", "100006 Basil"}},
        {"New, then Edit", {"new", "edit salt"}, "Basil", "Basil", 0,
         {"100001 pepper", "100005 salt", "100006 Basil"}},
        {"New, then Copy", {"new", "copy"}, "Basil", "Basil", 0, {"100001 pepper", "100005 salt", "100006 Basil"}},
        {"Edit, then New", {"edit pepper", "new"}, "Cayenne", "Cayenne", 100001, {"100001 Cayenne", "100005 salt"}},
        {"Edit, then Edit of another", {"edit pepper", "edit salt"}, "Cayenne", "Cayenne", 100001,
         {"100001 Cayenne", "100005 salt"}},
        {"Copy once", {"copy"}, nullptr, "Copy of pepper", 100006,
         {"100001 pepper", "100005 salt", "100006 Copy of pepper"}},
        {"Copy clicked twice", {"copy", "copy"}, nullptr, "Copy of pepper", 100006,
         {"100001 pepper", "100005 salt", "100006 Copy of pepper"}},
        {"Ctrl+Y twice", {"ctrl+y", "ctrl+y"}, nullptr, "Copy of pepper", 100006,
         {"100001 pepper", "100005 salt", "100006 Copy of pepper"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same two rows, so the ids in the table hold for each case.
        exec("DELETE FROM Ingredients");
        ingredient(100001, "pepper");
        ingredient(100005, "salt");
        frmIngrList* list = openIngredientList();
        command(list, c.commands.first());
        // The QPointer becomes null if a later command destroys this editor, and the identity
        // check below then fails.
        QPointer<frmIngrDetail> opened = ingrDetailWindow();
        ASSERT_TRUE(opened);
        // Only typed cases make the editor dirty; copies are opened untouched, as the bDirty check
        // expects.
        if (c.typedName) {
            type(opened, "txtName", c.typedName);
            type(opened, "txtPluralName", QString(c.typedName) + "s");
        }
        // The repeated commands must reach the editor that is already open, not open a second one
        // or copy again.
        for (const QString& again : c.commands.mid(1))
            command(list, again);

        EXPECT_EQ(ingrDetailWindow(), opened.data());
        EXPECT_TRUE(opened->isVisible());
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_EQ(child<QLineEdit>(opened, "txtName")->text(), c.nameShown);
        EXPECT_EQ(opened->plEditID, c.idShown);
        EXPECT_EQ(opened->bDirty, c.typedName != nullptr);

        // Only dirty editors are saved; a copy must already be on file without a save for the
        // onFile check to hold.
        if (opened->bDirty) {
            child<QAction>(opened, "mnuSave")->trigger();
            settle();
            ASSERT_TRUE(ui->messages.isEmpty()) << ui->messages.first().prompt.toStdString();
        }
        EXPECT_EQ(onFile(), c.onFileAfterSave.join('|').toStdString());
        // The editor is deleted before the list that opened it.
        delete opened.data();
        delete list;
        settle();
    }
}
