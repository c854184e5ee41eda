// A recipe another program removed while the editor shows it, or before the
// editor reaches it: said in words, nothing written or made again, the
// editor closed and the list shown without it. A recipe still on file gets
// only what the cook changed written.

#include "recipetestenv.h"
#include "listrows.h"

#include "platform/msgbox.h"
#include "recipes/frmReciList.h"
#include "sharedui/windowdirectory.h"

#include <QAction>
#include <QToolButton>
#include <QTreeView>

namespace {

const QString kGone = QStringLiteral("The recipe is no longer in the data file.");

class GoneRecipeTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "Flour", 364, 1);
        addRecipes();
    }
    void addRecipes()
    {
        exec("DELETE FROM RecipeIngredients");
        exec("DELETE FROM Recipes");
        addRecipe(100001, "Pancakes", 4, 1, 250, 5, 12.5);
        addLine(100001, 1, 0, "2", 42, "sifted", 1);
        addLine(100001, 1, 0, "1", 42, "", 2);
        addRecipe(100002, "Waffles", 2, 1, 300, 7);
        addLine(100002, 1, 0, "3", 42, "", 1);
        addRecipe(100003, "Crepes", 6);
    }
    void TearDown() override
    {
        if (windowDirectory().fReciList) {
            QWidget* list = windowDirectory().fReciList;
            windowDirectory().fReciList = nullptr;
            delete list;
        }
        RecipeEditorTest::TearDown();
    }
    // Every row of every table, as another program would read the file.
    QStringList dump()
    {
        QStringList out;
        QStringList tables;
        RecordSet& names = DataEnvironment::runAdHoc(
            VederID().rsSelectQuery(),
            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
        for (names.moveFirst(); !names.eof(); names.moveNext())
            tables << names.value(0).toString();
        names.close();
        for (const QString& table : tables) {
            RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
                                                      QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                QStringList cells{table};
                for (int c = 0; c < rs.fieldCount(); ++c)
                    cells << rs.fieldName(c) + "=" + rs.value(c).toString() + ":" + rs.value(c).typeName();
                out << cells.join('|');
            }
            rs.close();
        }
        return out;
    }
    // Another program removes the recipe and its lines.
    void removeElsewhere(int id)
    {
        exec("DELETE FROM RecipeIngredients WHERE RecipeID=?", {id});
        exec("DELETE FROM Recipes WHERE RecipeID=?", {id});
    }
    void press(const char* name)
    {
        w<QToolButton>(name)->click();
        QApplication::processEvents();
        QApplication::processEvents();
    }
    bool editorClosed() const { return !editor || !editor->isVisible(); }
};

} // namespace

// Wherever the editor meets the removed recipe, with changes or without.
TEST_F(GoneRecipeTest, TheEditorSaysSoWritesNothingAndCloses)
{
    struct Case {
        const char* how;
        int removed;          // the recipe another program removes
        bool change;          // the cook changed the title first
        const char* command;  // what the cook does then
        QList<int> answers;   // to the save-first question
    };
    const Case cases[] = {
        {"OK on the recipe shown", 100001, true, "cmdOK", {}},
        {"Save Record with a line changed", 100001, false, "mnuSave", {}},
        {"Next, saving the changes first", 100001, true, "cmdNext", {vbYes}},
        {"Cancel, saving the changes first", 100001, true, "cmdCancel", {vbYes}},
        {"Next onto the removed recipe", 100002, false, "cmdNext", {}},
        {"Previous onto the removed recipe", 100003, false, "cmdPrev", {}},
        {"Last onto the removed recipe", 100002, true, "cmdLast", {vbNo}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Walk in title order: Crepes, Pancakes, Waffles.
        addRecipes();
        open("edit", 100001);
        editor->setNavigationIds({100003, 100001, 100002});
        if (c.change)
            box("txtTitle")->setText("Pancakes for Sunday");
        else if (QByteArray(c.command) == "mnuSave") {
            clickCell(1, 3);
            typeText(focused(), "finely ");
            key(focused(), Qt::Key_Tab);
            ASSERT_TRUE(editor->linesChanged());
        }
        removeElsewhere(c.removed);
        const QStringList before = dump();
        ui->messages.clear();
        ui->msgAnswers = std::deque<int>(c.answers.begin(), c.answers.end());
        if (QByteArray(c.command).startsWith("mnu")) {
            editor->findChild<QAction*>(c.command)->trigger();
            QApplication::processEvents();
        } else {
            press(c.command);
        }
        EXPECT_EQ(prompts().count(kGone), 1) << prompts().join(" / ").toStdString();
        EXPECT_EQ(ui->messages.last().prompt, kGone);
        EXPECT_EQ(ui->messages.last().title, "Recipe");
        EXPECT_EQ(dump(), before);
        EXPECT_TRUE(editorClosed());
        EXPECT_TRUE(windowDirectory().fReci.isNull());
        if (editor) {
            editor->setAttribute(Qt::WA_DeleteOnClose, false);
            delete editor.data();
        }
    }
}

// Still on file, the save writes what the cook changed and its stamp; a
// column another program rewrote meanwhile keeps that program's value.
TEST_F(GoneRecipeTest, ARecipeStillOnFileGetsOnlyWhatTheCookChanged)
{
    open("edit", 100001);
    exec("UPDATE Recipes SET Description='written elsewhere', Calories='12 kcal' WHERE RecipeID=100001");
    const QStringList before = dump();
    box("txtTitle")->setText("Pancakes for Sunday");
    editor->cmdOK_Click();
    QApplication::processEvents();
    EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join(" / ").toStdString();
    const QStringList after = dump();
    QStringList changed;
    for (int i = 0; i < after.size(); ++i)
        if (i >= before.size() || after[i] != before[i])
            changed << after[i];
    ASSERT_EQ(before.size(), after.size());
    ASSERT_EQ(changed.size(), 1) << changed.join("\n").toStdString();
    const QStringList cells = changed[0].split('|');
    const QStringList old = before[after.indexOf(changed[0])].split('|');
    QStringList differ;
    for (int c = 0; c < cells.size(); ++c)
        if (cells[c] != old[c])
            differ << cells[c].section('=', 0, 0);
    EXPECT_EQ(differ, (QStringList{"Title", "WhenUpdated"}));
    EXPECT_EQ(scalar("SELECT Description FROM Recipes WHERE RecipeID=100001").toString(), "written elsewhere");
    EXPECT_EQ(scalar("SELECT count(*) FROM RecipeIngredients WHERE RecipeID=100001").toInt(), 2);
    EXPECT_TRUE(editor->isVisible());
}

// Opened or copied from the list: the list stays, read again without the
// recipe; after the editor closed on it, the list shows again without it.
TEST_F(GoneRecipeTest, TheListStaysShownAndLosesTheRow)
{
    auto* list = new frmReciList;
    windowDirectory().fReciList = list;
    list->show();
    QApplication::processEvents();
    auto* lv = list->findChild<QTreeView*>("lvResults");
    ASSERT_EQ(listCount(lv), 3);

    removeElsewhere(100002);
    selectListRow(lv, listRowOf(lv, "Waffles"), true);
    list->findChild<QAction*>("mnuRecEdit")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(prompts(), QStringList{kGone});
    EXPECT_TRUE(windowDirectory().fReci.isNull());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(listRowOf(lv, "Waffles"), -1);
    EXPECT_EQ(listCount(lv), 2);

    // Copy of a row removed meanwhile copies nothing and opens nothing.
    ui->messages.clear();
    selectListRow(lv, listRowOf(lv, "Crepes"), true);
    removeElsewhere(100003);
    const QStringList before = dump();
    list->findChild<QAction*>("mnuRecCopy")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(prompts(), QStringList{kGone});
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(windowDirectory().fReci.isNull());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(rowTexts(lv), QStringList{"Pancakes"});
    exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) VALUES (100003, 'Crepes', 1, 1, 6, 0)");
    list->performRecipeSearch(list->psRecipeWC, QString());

    // Opened, then removed under the editor: OK closes it onto the list.
    ui->messages.clear();
    selectListRow(lv, listRowOf(lv, "Pancakes"), true);
    list->findChild<QAction*>("mnuRecEdit")->trigger();
    QApplication::processEvents();
    editor = qobject_cast<frmRecipe*>(windowDirectory().fReci.data());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(list->isVisible());
    box("txtTitle")->setText("Pancakes for Sunday");
    removeElsewhere(100001);
    press("cmdOK");
    EXPECT_EQ(prompts(), QStringList{kGone});
    EXPECT_TRUE(editorClosed());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(rowTexts(lv), QStringList{"Crepes"});
    EXPECT_EQ(scalar("SELECT count(*) FROM Recipes").toInt(), 1);
}

// The removed recipe is said before anything typed is judged: no correction
// could save it. On file, the same typing is refused in its own words.
TEST_F(GoneRecipeTest, TheRemovedRecipeIsSaidBeforeWhatWasTypedIsJudged)
{
    const struct {
        const char* box;
        const char* typed;
        const char* refusedOnFile;   // the message while the recipe is on file
    } cases[] = {
        {"txtTitle", "", "Recipe title is required."},
        {"txtServings_0", "0", "Recipe servings cannot be zero."},
        {"txtCost", "abc", "Recipe Cost \"abc\""},
    };
    for (const auto& c : cases) {
        for (const bool removed : {false, true}) {
            SCOPED_TRACE(std::string(c.box) + (removed ? " removed" : " on file"));
            addRecipes();
            open("edit", 100001);
            box(c.box)->setText(c.typed);
            editor->setRecordChanged(true);
            if (removed)
                removeElsewhere(100001);
            ui->messages.clear();
            ui->msgAnswers = {vbOK};
            press("cmdOK");
            ASSERT_FALSE(ui->messages.isEmpty());
            if (removed) {
                EXPECT_EQ(prompts(), QStringList{kGone});
                EXPECT_TRUE(editorClosed());
            } else {
                EXPECT_TRUE(ui->messages[0].prompt.contains(c.refusedOnFile)) << prompts().join(" / ").toStdString();
                EXPECT_FALSE(prompts().contains(kGone));
                EXPECT_FALSE(editorClosed());
                editor->setRecordChanged(false);
            }
            if (editor) {
                editor->setAttribute(Qt::WA_DeleteOnClose, false);
                delete editor.data();
            }
        }
    }
}
