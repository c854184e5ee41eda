// The recipe editor asked to open while it is open: New, Edit and Copy from
// the list (also after it hid, as a key that reaches it late does) and a
// record another window opens leave the editor with its recipe, its id and
// its unsaved edits, and copy nothing; a new recipe's id comes from the
// next-free-id rule only.

#include "recipetestenv.h"
#include "listrows.h"

#include "recipes/frmReciList.h"
#include "recipes/openrecipe.h"
#include "sharedui/windowdirectory.h"

#include <QAction>
#include <QPushButton>
#include <QTreeView>

#include <functional>

namespace {

class OpenAgainTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "Flour", 364, 1);
        addRecipe(100001, "Pancakes", 4, 1, 250, 5, 12.5);
        addLine(100001, 1, 0, "2", 42, "sifted", 1);
        addRecipe(100005, "Apple Cake", 8, 5);
        list = new frmReciList;
        list->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The base deletes the editor the list opened.
        editor = shown();
        delete list.data();
        RecipeEditorTest::TearDown();
    }
    static frmRecipe* shown() { return qobject_cast<frmRecipe*>(windowDirectory().fReci.data()); }

    // One command as the cook gives it to the list; the list may have hidden
    // meanwhile (a key or a second click that reached it late).
    void command(const QString& what)
    {
        QTreeView* lv = list->findChild<QTreeView*>("lvResults");
        auto pick = [&](const QString& title) {
            lv->clearSelection();
            selectListRow(lv, listRowOf(lv, title));
        };
        if (what == "new") {
            list->findChild<QPushButton*>("cmdNew")->click();
        } else if (what == "edit cake") {
            pick("Apple Cake");
            list->findChild<QPushButton*>("cmdEdit")->click();
        } else if (what == "edit pancakes") {
            pick("Pancakes");
            list->findChild<QPushButton*>("cmdEdit")->click();
        } else if (what == "copy") {
            pick("Pancakes");
            list->findChild<QPushButton*>("cmdDuplicate")->click();
        } else if (what == "ctrl+y") {
            pick("Pancakes");
            list->findChild<QAction*>("mnuRecCopy")->trigger();
        } else if (what == "another window opens the cake") {
            openRecipeDetail("edit", 100005, nullptr);
        } else {
            FAIL() << what.toStdString();
        }
        QApplication::processEvents();
    }
    std::string recipesOnFile()
    {
        return scalar("SELECT group_concat(RecipeID || ' ' || Title, '|') FROM "
                      "(SELECT * FROM Recipes ORDER BY RecipeID)").toString().toStdString();
    }

    QPointer<frmReciList> list;
};

} // namespace

TEST_F(OpenAgainTest, TheOpenEditorKeepsItsRecipeItsIdAndItsEditsAndNothingIsCopied)
{
    struct Case {
        const char* what;
        QStringList commands;       // the first opens the editor
        const char* typedTitle;     // typed after the first command, or nullptr
        const char* titleShown;     // the editor's title after every command
        const char* idShown;
        QStringList onFileAfterSave;
    } const cases[] = {
        {"New once", {"new"}, "Tea", "Tea", "100006",
         {"100001 Pancakes", "100005 Apple Cake", "100006 Tea"}},
        {"New twice", {"new", "new"}, "Tea", "Tea", "100006",
         {"100001 Pancakes", "100005 Apple Cake", "100006 Tea"}},
        {"New, then Edit of another recipe", {"new", "edit cake"}, "Tea", "Tea", "100006",
         {"100001 Pancakes", "100005 Apple Cake", "100006 Tea"}},
        {"New, then another window opens a recipe", {"new", "another window opens the cake"}, "Tea", "Tea", "100006",
         {"100001 Pancakes", "100005 Apple Cake", "100006 Tea"}},
        {"New, then Copy", {"new", "copy"}, "Tea", "Tea", "100006",
         {"100001 Pancakes", "100005 Apple Cake", "100006 Tea"}},
        {"Edit, then New", {"edit pancakes", "new"}, " Deluxe", "Pancakes Deluxe", "100001",
         {"100001 Pancakes Deluxe", "100005 Apple Cake"}},
        {"Edit twice, another recipe second", {"edit pancakes", "edit cake"}, " Deluxe", "Pancakes Deluxe", "100001",
         {"100001 Pancakes Deluxe", "100005 Apple Cake"}},
        {"Copy once", {"copy"}, nullptr, "Copy of Pancakes", "100006",
         {"100001 Pancakes", "100005 Apple Cake", "100006 Copy of Pancakes"}},
        {"Copy clicked twice", {"copy", "copy"}, nullptr, "Copy of Pancakes", "100006",
         {"100001 Pancakes", "100005 Apple Cake", "100006 Copy of Pancakes"}},
        {"Ctrl+Y twice", {"ctrl+y", "ctrl+y"}, nullptr, "Copy of Pancakes", "100006",
         {"100001 Pancakes", "100005 Apple Cake", "100006 Copy of Pancakes"}},
        {"Copy, then New", {"copy", "new"}, nullptr, "Copy of Pancakes", "100006",
         {"100001 Pancakes", "100005 Apple Cake", "100006 Copy of Pancakes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM Recipes WHERE RecipeID NOT IN (100001, 100005)");
        exec("DELETE FROM RecipeIngredients WHERE RecipeID <> 100001");
        exec("UPDATE Recipes SET Title='Pancakes' WHERE RecipeID=100001");
        exec("UPDATE Recipes SET Title='Apple Cake' WHERE RecipeID=100005");
        command(c.commands.first());
        frmRecipe* opened = shown();
        ASSERT_TRUE(opened);
        editor = opened;
        if (c.typedTitle) {
            box("txtTitle")->setFocus();
            box("txtTitle")->end(false);
            typeText(box("txtTitle"), c.typedTitle);
            box("txtServings_0")->setText("2");
        }
        for (const QString& again : c.commands.mid(1))
            command(again);

        // The same window, in front, as it stood; the list out of the way.
        EXPECT_EQ(shown(), opened);
        EXPECT_TRUE(opened->isVisible());
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();
        EXPECT_EQ(box("txtTitle")->text(), c.titleShown);
        EXPECT_EQ(box("txtRecipeID")->text(), c.idShown);
        EXPECT_EQ(opened->plEditID, QString(c.idShown).toInt());
        EXPECT_EQ(opened->recordChanged(), c.typedTitle != nullptr);

        if (opened->recordChanged())
            EXPECT_TRUE(opened->saveRecipe());
        EXPECT_EQ(recipesOnFile(), c.onFileAfterSave.join('|').toStdString());
        EXPECT_EQ(scalar("SELECT count(*) FROM RecipeIngredients WHERE RecipeID=100006").toInt(),
                  QString(c.titleShown).startsWith("Copy of") ? 1 : 0);

        opened->setAttribute(Qt::WA_DeleteOnClose, false);
        delete opened;
        editor = nullptr;
        list->show();
        ui->messages.clear();
    }
}

// 0 is no recipe's id: a recipe another program stored as 0 still opens and
// saves as itself, and a new recipe beside it takes the next free id.
TEST_F(OpenAgainTest, ARecipeStoredAsZeroOpensAndSavesAsItselfAndNoNewOneTakesZero)
{
    addRecipe(0, "Zero Stew", 2);
    list->cmdReset_Click();
    for (const char* step : {"edit zero", "new"}) {
        SCOPED_TRACE(step);
        QTreeView* lv = list->findChild<QTreeView*>("lvResults");
        if (QString(step) == "new") {
            command("new");
        } else {
            lv->clearSelection();
            selectListRow(lv, listRowOf(lv, "Zero Stew"));
            list->findChild<QPushButton*>("cmdEdit")->click();
            QApplication::processEvents();
        }
        editor = shown();
        ASSERT_TRUE(editor);
        box("txtTitle")->setFocus();
        box("txtTitle")->end(false);
        typeText(box("txtTitle"), "!");
        box("txtServings_0")->setText("2");
        ASSERT_TRUE(editor->saveRecipe()) << prompts().join("|").toStdString();
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        delete editor.data();
        list->show();
    }
    EXPECT_EQ(recipesOnFile(), "0 Zero Stew!|100001 Pancakes|100005 Apple Cake|100006 !");
}
