// An ingredient another program removed, met by the editor (at a save, a
// step or a close) or by the list (Edit, Copy): said in words, nothing
// written or re-created, the editor closed and the list shown and refreshed.
// The data file is changed through a connection of its own, as another
// program would; message boxes are shown as real windows.

#include "ingrtest.h"
#include "listrows.h"

#include "platform/msgbox.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <QTreeView>

#include <deque>
#include <functional>
#include <sqlite3.h>

namespace {

// The exact words every case in this file expects.
const QString kGone = QStringLiteral("The ingredient is no longer in the data file.");

// Apple, banana and cherry, with banana used by a recipe, so the Recipes and RecipeIngredients
// tables hold a row tied to the ingredient being edited.
class IngrGoneTest : public IngredientWindowTest {
protected:
    void SetUp() override
    {
        IngredientWindowTest::SetUp();
        ingredient(100001, "apple");
        ingredient(100002, "banana");
        ingredient(100003, "cherry");
        recipe(1, "fruit salad");
        uses(1, 100002);
    }
    // Another program's statement on the data file.
    void otherProgram(const QString& sql)
    {
        // A connection separate from the program's, opened read-write on the data file in the
        // test's folder. A failed ASSERT here only returns from this helper.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path("VIDUR.mdb").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        // A failing statement is reported, and the connection is still closed.
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Every row of the tables a save writes, each value quoted as stored.
    QString dump()
    {
        QString out;
        for (const char* table : {"Ingredients", "Recipes", "RecipeIngredients"})
            out += QLatin1String(table) + QLatin1Char('\n') + rowsOf(table) + QLatin1Char('\n');
        return out;
    }
    QString rowsOf(const char* table)
    {
        // Builds one expression per row: quote("col") for each column, joined by ||'|'||, so a row
        // reads like 'apple'|NULL|3.5. quote keeps NULL, '' and numbers apart, so a change of type
        // also shows as a change.
        const QString columns = scalar(QStringLiteral("SELECT group_concat('quote(\"' || name || '\")', '||''|''||') "
                                                      "FROM pragma_table_info('%1')").arg(table)).toString();
        // Rows are joined by newlines in rowid order, so two dumps of an unchanged file are equal.
        return scalar(QStringLiteral("SELECT group_concat(r, char(10)) FROM (SELECT %1 AS r FROM %2 ORDER BY rowid)")
                          .arg(columns, table)).toString();
    }
    // removed is the ID the other program deletes before act runs. answers are queued for the
    // message boxes in order, each one before the one about the removed ingredient.
    struct Meeting {
        const char* name;
        int removed;   // 0: nothing removed
        std::function<void(QWidget*)> act;
        std::deque<int> answers;
    };
    // Settles before the click so earlier events are done, and after it so everything the click
    // sets off has run.
    static void press(QWidget* d, const char* button)
    {
        settle();
        child<QToolButton>(d, button)->click();
        settle();
    }
    static QStringList listed(frmIngrList* list) { return rowTexts(child<QTreeView>(list, "lvResults")); }
    // The editor on banana, opened from the list, with the list's result read
    // by a first step (apple, banana, cherry in name order).
    frmIngrDetail* editBanana(frmIngrList* list)
    {
        // Opens on apple and steps once with Next, so the editor's step reads the list's result
        // and lands on banana.
        EXPECT_TRUE(list->selectIngredient(100001));
        child<QToolButton>(list, "cmdEdit")->click();
        frmIngrDetail* d = ingrDetailWindow();
        d->activateWindow();
        settle();
        child<QToolButton>(d, "cmdNext")->click();
        settle();
        EXPECT_EQ(child<QLineEdit>(d, "txtName")->text(), "banana");
        return d;
    }
};

void editName(QWidget* d)
{
    auto* box = d->findChild<QLineEdit*>(QStringLiteral("txtName"));
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    // Each key is sent with its upper-case key code and its own text, so the box takes it as
    // typed.
    for (QChar c : QStringLiteral("plantain"))
        keyWithText(box, c.toUpper().unicode(), QString(c));
}

} // namespace

TEST_F(IngrGoneTest, TheEditorSaysARemovedIngredientClosesAndWritesNothing)
{
    // 100002 removes banana itself, 100001 and 100003 remove the neighbour the step lands on, and
    // 0 removes nothing, as the control case.
    const Meeting meetings[] = {
        {"Save", 100002, [](QWidget* d) { editName(d); press(d, "cmdOK"); }, {}},
        {"Save with a location typed", 100002,
         [](QWidget* d) {
             auto* combo = child<QComboBox>(d, "Combo1");
             combo->setFocus(Qt::OtherFocusReason);
             combo->lineEdit()->selectAll();
             for (QChar c : QStringLiteral("Dai"))
                 keyWithText(combo->lineEdit(), c.toUpper().unicode(), QString(c));
             child<QToolButton>(d, "cmdOK")->click();
             // Closing: nothing is offered to save while the message is read.
             EXPECT_FALSE(child<QToolButton>(d, "cmdOK")->isEnabled());
             EXPECT_FALSE(child<QAction>(d, "mnuSave")->isEnabled());
         },
         {}},
        {"Save with Calories typed", 100002,
         [](QWidget* d) {
             auto* box = d->findChild<QLineEdit*>(QStringLiteral("txtCarbo"));
             box->setFocus(Qt::OtherFocusReason);
             box->selectAll();
             keyWithText(box, Qt::Key_5, QStringLiteral("5"));
             d->findChild<QAction*>(QStringLiteral("mnuSave"))->trigger();
         },
         {}},
        {"Close, save first", 100002, [](QWidget* d) { editName(d); d->close(); }, {vbYes}},
        {"Next, save first", 100002, [](QWidget* d) { editName(d); press(d, "cmdNext"); }, {vbYes}},
        {"Next onto it", 100003, [](QWidget* d) { press(d, "cmdNext"); }, {}},
        {"Previous onto it", 100001, [](QWidget* d) { press(d, "cmdPrev"); }, {}},
        {"First onto it", 100001, [](QWidget* d) { press(d, "cmdFirst"); }, {}},
        {"Last onto it", 100003, [](QWidget* d) { press(d, "cmdLast"); }, {}},
        {"Save, still there", 0, [](QWidget* d) { editName(d); press(d, "cmdOK"); }, {}},
    };
    for (const Meeting& m : meetings) {
        SCOPED_TRACE(m.name);
        frmIngrList* list = openIngredientList();
        frmIngrDetail* d = editBanana(list);
        // The editor is open and the list is hidden; the cases check that it is shown again.
        ASSERT_FALSE(list->isVisible());
        if (m.removed)
            otherProgram(QStringLiteral("DELETE FROM Ingredients WHERE IngredientID=%1").arg(m.removed));
        // Taken after the removal, so any write the editor makes shows as a difference.
        const QString before = dump();
        ui->messages.clear();
        ui->msgAnswers = m.answers;
        m.act(d);
        settle();

        // Nothing removed: the new name is saved and the editor stays open.
        if (!m.removed) {
            EXPECT_TRUE(ui->messages.isEmpty());
            EXPECT_EQ(scalar("SELECT Name FROM Ingredients WHERE IngredientID=100002").toString(), "plantain");
            EXPECT_EQ(ingrDetailWindow(), d);
        } else {
            ASSERT_FALSE(ui->messages.isEmpty());
            EXPECT_EQ(ui->messages.last().prompt, kGone);
            EXPECT_EQ(ui->messages.last().title, "Ingredient");
            // One message for each queued answer, plus kGone.
            EXPECT_EQ(ui->messages.size(), 1 + m.answers.size());
            EXPECT_EQ(dump(), before);
            EXPECT_EQ(ingrDetailWindow(), nullptr);
            EXPECT_TRUE(list->isVisible());
            const QStringList names{"apple", "banana", "cherry"};
            // The name is found from the removed ID: 100003 minus 100001 is 2, which is cherry.
            // After the refresh it is gone, and two of the three names remain.
            EXPECT_FALSE(listed(list).contains(names[m.removed - 100001]));
            EXPECT_EQ(listed(list).size(), 2);
        }
        // All three ingredients are put back whichever one was removed.
        delete ingrDetailWindow();
        delete list;
        settle();
        exec("DELETE FROM Ingredients");
        ingredient(100001, "apple");
        ingredient(100002, "banana");
        ingredient(100003, "cherry");
    }
}

// Edit and Copy on a row removed after the list was read: said, nothing
// opened or copied, and the list shows what is on file; on a row still
// there both open the editor.
TEST_F(IngrGoneTest, TheListsEditAndCopyOnARemovedRowSaySoAndOpenNothing)
{
    const struct {
        const char* button;
        int removed;
        const char* title;
    } cases[] = {
        {"cmdEdit", 100002, "Ingredient"},
        {"cmdDuplicate", 100002, "Copy Ingredient"},
        {"cmdEdit", 0, nullptr},
        {"cmdDuplicate", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.removed ? " on a removed row" : " on a row on file"));
        frmIngrList* list = openIngredientList();
        // Banana is selected while it is still on file, so the list shows a row that is gone by
        // the time of the click.
        ASSERT_TRUE(list->selectIngredient(100002));
        if (c.removed)
            otherProgram(QStringLiteral("DELETE FROM Ingredients WHERE IngredientID=%1").arg(c.removed));
        const QString before = dump();
        ui->messages.clear();
        child<QToolButton>(list, c.button)->click();
        settle();
        if (c.removed) {
            ASSERT_EQ(ui->messages.size(), 1);
            EXPECT_EQ(ui->messages[0].prompt, kGone);
            EXPECT_EQ(ui->messages[0].title, c.title);
            EXPECT_EQ(ingrDetailWindow(), nullptr);
            EXPECT_TRUE(list->isVisible());
            // The list is read again from the file, so banana's row has gone.
            EXPECT_EQ(listed(list), (QStringList{"apple", "cherry"}));
            EXPECT_EQ(dump(), before);
        } else {
            EXPECT_TRUE(ui->messages.isEmpty());
            ASSERT_NE(ingrDetailWindow(), nullptr);
            EXPECT_FALSE(list->isVisible());
        }
        delete ingrDetailWindow();
        delete list;
        settle();
        // Removes any copy that Copy made on a row still on file.
        exec("DELETE FROM Ingredients WHERE Name LIKE 'Copy of %'");
        if (c.removed)
            ingredient(c.removed, "banana");
    }
}
