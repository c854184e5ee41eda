// The recipe editor: opening, new ids, navigation, the save-first question,
// the save in one transaction, and the field rules.

#include "recipetestenv.h"
#include "accesskeys.h"

#include "recipes/openrecipe.h"
#include "sharedui/windowdirectory.h"
#include "platform/msgbox.h"
#include "reports/frmReports.h"

#include <QAction>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QListWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Fixture shared by every editor test: Flour (id 1) and Sugar (id 2), Pancakes (100001) with two
// lines and the keyword entry ";Breakfast;", and two plain recipes, Apple Cake and Zucchini Soup,
// so title order is Apple Cake, Pancakes, Zucchini Soup.
class EditorTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        // The base setup runs before any row is added here, because the add helpers below write
        // into what it prepares.
        RecipeEditorTest::SetUp();
        addIngredient(1, "Flour", 364, 1);
        addIngredient(2, "Sugar", 387, 0);
        addRecipe(100001, "Pancakes", 4, 1, 250, 5, 12.5, ";Breakfast;");
        // Sugar is added first but with order 2, and Flour second with order 1, so the grid
        // showing Flour on row 1 proves lines load by their stored order and not by insertion
        // order.
        addLine(100001, 2, 0, "1/2", 42, "", 2);
        addLine(100001, 1, 0, "2", 42, "sifted", 1);
        addRecipe(100002, "Apple Cake", 8, 5);
        addRecipe(100003, "Zucchini Soup", 6, 3);
    }
    // Reads a single-value query as an int; the tests here use it for row counts.
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
    // Events are processed after the click so that any work the button queues, such as loading the
    // next recipe, has finished before the caller asserts.
    void press(const char* name) { w<QToolButton>(name)->click(); QApplication::processEvents(); }
};

} // namespace

TEST_F(EditorTest, OpensARecipeWithItsFieldsAndLinesInSavedOrder)
{
    open("edit", 100001);
    EXPECT_EQ(editor->windowTitle(), "Recipe - Zestrel");
    EXPECT_EQ(box("txtTitle")->text(), "Pancakes");
    EXPECT_EQ(box("txtServings_0")->text(), "4");
    EXPECT_EQ(box("txtServings_1")->text(), "4");
    EXPECT_EQ(box("txtCost")->text(), "$12.50");
    EXPECT_EQ(box("txtCostPerServing")->text(), "$3.12");
    EXPECT_EQ(box("txtCalories")->text(), "250");
    EXPECT_EQ(box("txtExMeats")->text(), "1.5");
    EXPECT_EQ(box("txtRecipeID")->text(), "100001");
    EXPECT_EQ(w<QComboBox>("comboType")->currentText(), "Entree");
    // Row 0 of the grid is the heading, so the two stored lines are rows 1 and 2 and the editor
    // keeps one blank row after them.
    EXPECT_EQ(editor->gridRows(), 4);   // heading, two lines, blank row
    EXPECT_EQ((QStringList{cell(1, 0), cell(1, 1), cell(1, 2), cell(1, 3), cell(1, 4), cell(1, 5), cell(1, 6)}),
              (QStringList{"2", "cup(s)", "Flour", "sifted", "1", "0", "42"}));
    EXPECT_EQ(cell(2, 2), "Sugar");
    EXPECT_TRUE(cell(3, 0).isEmpty() && cell(3, 2).isEmpty());
    EXPECT_FALSE(editor->recordChanged());
    // A freshly loaded recipe has no changes, and OK stays disabled until something changes.
    EXPECT_FALSE(w<QToolButton>("cmdOK")->isEnabled());
}

// The new id is one past the highest RecipeID in the table but never below 100001: 99950, 99999
// and 100000 all give 100001, while 100001 gives 100002 and 200000 gives 200001.
TEST_F(EditorTest, NewRecipeIdComesFromTheRecipesTable)
{
    struct Case {
        int highest;
        int expected;
    };
    for (const Case& c : {Case{99950, 100001}, Case{99999, 100001}, Case{100000, 100001}, Case{100001, 100002}, Case{200000, 200001}}) {
        SCOPED_TRACE(c.highest);
        exec("DELETE FROM Recipes");
        // The seed recipe's category has no Categories row, which shows that the id is worked out
        // from the Recipes table even for a recipe the look-up leaves out.
        addRecipe(c.highest, "Highest", 2, /*category without a Categories row*/ 99);
        open("new", 0);
        EXPECT_EQ(editor->plEditID, c.expected);
        EXPECT_EQ(box("txtRecipeID")->text(), QString::number(c.expected));
        EXPECT_TRUE(editor->newRecord());
        EXPECT_TRUE(editor->recordChanged());
        EXPECT_EQ(w<QComboBox>("comboType")->currentText(), "Entree");
        EXPECT_EQ(w<QComboBox>("comboStorage")->currentText(), "Freezer");
        // The Freezer default also shows its own icon and hides the fridge icon.
        EXPECT_TRUE(w("iconFreezer")->isVisibleTo(editor) && !w("iconFridge")->isVisibleTo(editor));
        // A new recipe has no neighbours yet, so Next is disabled.
        EXPECT_FALSE(w<QToolButton>("cmdNext")->isEnabled());
        // The change flag is cleared so that no unsaved change is left to ask about when this
        // window goes.
        editor->setRecordChanged(false);
        delete editor.data();
    }
}

TEST_F(EditorTest, NavigationWrapsAroundTheListInTitleOrder)
{
    // The list passed in is sorted by Title and positioned on Zucchini Soup, the last row, so the
    // first Next has to wrap around to the start.
    RecordSet nav(&VederID().deVidur());
    nav.setSource("SELECT RecipeID, Title FROM Recipes");
    nav.open();
    nav.setSort("Title");
    nav.moveFirst();
    nav.find("RecipeID=100003");   // Zucchini Soup, the last by title
    open("edit", 100003, &nav);
    press("cmdNext");
    EXPECT_EQ(box("txtTitle")->text(), "Apple Cake");
    press("cmdPrev");
    EXPECT_EQ(box("txtTitle")->text(), "Zucchini Soup");
    press("cmdFirst");
    EXPECT_EQ(box("txtTitle")->text(), "Apple Cake");
    // Prev from the first row wraps to the last one, the same way Next wraps from the last row to
    // the first.
    press("cmdPrev");
    EXPECT_EQ(box("txtTitle")->text(), "Zucchini Soup");
    EXPECT_EQ(editor->plEditID, 100003);

    // Cancel in the save-first question leaves recipe, changes and position alone.
    box("txtTitle")->setText("Zucchini Soup II");
    // The queued Cancel answers the save-first question that Next raises because the title was
    // edited.
    ui->msgAnswers = {vbCancel};
    press("cmdNext");
    EXPECT_EQ(ui->messages.last().prompt, "Save changes first?");
    EXPECT_EQ(ui->messages.last().title, "Recipe");
    // After Cancel the edited title is still in the box, and the stored title is untouched.
    EXPECT_EQ(box("txtTitle")->text(), "Zucchini Soup II");
    // No discards them and moves on.
    ui->msgAnswers = {vbNo};
    // Answering No moves on and throws the edit away; the database still holds the old title.
    press("cmdNext");
    EXPECT_EQ(box("txtTitle")->text(), "Apple Cake");
    EXPECT_EQ(scalar("SELECT Title FROM Recipes WHERE RecipeID=100003").toString(), "Zucchini Soup");
}

TEST_F(EditorTest, CopiedRecipeGetsItsOwnNavigation)
{
    // The editor is opened without a list, so Next walks a list the editor builds itself in title
    // order: Apple Cake is followed by Pancakes.
    open("edit", 100002);
    press("cmdNext");
    EXPECT_EQ(box("txtTitle")->text(), "Pancakes");
}

TEST_F(EditorTest, OwnNavigationWalksEveryLookUpRecipeInTitleOrder)
{
    // Letter case is ignored and equal titles go by RecipeID; a recipe whose
    // category is gone is not in the look-up, nor one without a title first.
    addRecipe(100010, "apple pie", 4);
    addRecipe(100011, "Apple Pie", 4);
    addRecipe(100012, "Orphan", 4, /*no such category*/ 99);
    addRecipe(100013, "Zucchini soup", 4);
    // Inserted with no Title at all; in the walk this recipe shows as an empty title and sorts
    // before every other title.
    exec("INSERT INTO Recipes (RecipeID, CategoryID, StorageID, Servings, Cost) VALUES (100014, 1, 1, 2, 0)");
    // Expected order: the untitled recipe, then titles compared without regard to letter case,
    // with apple pie (100010) ahead of Apple Pie (100011) by id; Orphan is absent because its
    // category is missing.
    const QStringList order = {"", "Apple Cake", "apple pie", "Apple Pie", "Pancakes", "Zucchini Soup", "Zucchini soup"};
    open("edit", 100001);   // Pancakes, without a list to walk
    QStringList seen;
    for (int i = 0; i < order.size(); ++i) {
        press("cmdNext");
        seen << box("txtTitle")->text();
    }
    // Starting on Pancakes (index 4), seven presses of Next visit indexes 5, 6, 0, 1, 2, 3 and 4,
    // which is order.mid(5) followed by order.mid(0, 5).
    EXPECT_EQ(seen, (order.mid(5) + order.mid(0, 5)));   // round past the end to where it began
    seen.clear();
    for (int i = 0; i < order.size(); ++i) {
        press("cmdPrev");
        seen << box("txtTitle")->text();
    }
    QStringList backwards(order.rbegin(), order.rend());
    // Reversed, Pancakes sits at index 2, so seven presses of Prev give backwards.mid(3) followed
    // by backwards.mid(0, 3), ending back on Pancakes.
    EXPECT_EQ(seen, (backwards.mid(3) + backwards.mid(0, 3)));
    press("cmdLast");
    EXPECT_EQ(box("txtTitle")->text(), "Zucchini soup");
    EXPECT_EQ(editor->plEditID, 100013);
    press("cmdFirst");
    // First lands on the untitled recipe 100014, and Prev from there wraps to 100013, the last
    // row.
    EXPECT_EQ(editor->plEditID, 100014);
    press("cmdPrev");
    EXPECT_EQ(editor->plEditID, 100013);

    // A recipe added meanwhile is walked too.
    addRecipe(100015, "Banana Bread", 4);
    // From First, four presses of Next pass Apple Cake, apple pie and Apple Pie and stop on Banana
    // Bread, so the editor reads the look-up again instead of keeping the list it built earlier.
    press("cmdFirst");
    press("cmdNext");
    press("cmdNext");
    press("cmdNext");
    press("cmdNext");
    EXPECT_EQ(box("txtTitle")->text(), "Banana Bread");
}

TEST_F(EditorTest, ClosingANewRecipeAsksFirst)
{
    open("new", 0);
    ui->msgAnswers = {vbNo};
    // A new recipe always counts as changed, so closing it asks the save-first question; No closes
    // the window and the row count stays at 3.
    editor->close();
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_EQ(prompts(), QStringList{"Save changes first?"});
    EXPECT_EQ(count("SELECT count(*) FROM Recipes"), 3);

    open("new", 0);
    ui->messages.clear();
    ui->msgAnswers = {vbYes};
    // Yes leads to a save attempt, which fails because the title is empty, and that failure keeps
    // the window open.
    editor->cmdCancel_Click();
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(prompts(), (QStringList{"Save changes first?", "Recipe title is required."}));
    // The focus comes back from the message boxes with the event loop.
    QApplication::processEvents();
    EXPECT_EQ(focused(), box("txtTitle"));
}

TEST_F(EditorTest, SavesANewRecipeWithItsLines)
{
    open("new", 0);
    // The doubled quotes in the typed title are stored as single quotes, as the assertion on the
    // Title column shows.
    box("txtTitle")->setText("Tea \"\"Time\"\"");
    box("txtServings_0")->setText("2");
    // The typed cost carries a dollar sign, a thousands separator and three decimals; it is stored
    // as 1250.46.
    box("txtCost")->setText("$1,250.456");
    // A line, a blank row, a preparation-only row, a sub-recipe line, the blank last row,
    // typed cell by cell with Tab.
    auto type = [this](int row, int col, const QString& text) {
        clickCell(row, col);
        QWidget* in = focused();
        if (auto* combo = qobject_cast<QComboBox*>(in))
            combo->setEditText(text);
        else
            static_cast<QLineEdit*>(in)->setText(text);
        clickOn(box("txtTitle"));
    };
    // Row 2 is left empty and row 3 holds only a preparation. Row 4 is a RECIPE line that names
    // Pancakes, so its sub-recipe id becomes 100001.
    const QList<QStringList> rows = {{"1 1/2", "cup(s)", "Flour", "sifted"}, {}, {"", "", "", "to taste"},
                                     {"2", "RECIPE", "Pancakes", ""}};
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                type(r + 1, c, rows[r][c]);
        clickCell(r + 1, 3);
        // Tab from the preparation cell moves on to the next line, and a blank row is added
        // whenever the last row is used.
        key(focused(), Qt::Key_Tab);   // on to the next line, a blank one added
    }
    ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();
    clickOn(box("txtTitle"));
    ASSERT_TRUE(editor->linesChanged());
    editor->cmdOK_Click();
    ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();

    EXPECT_FALSE(editor->newRecord());
    EXPECT_FALSE(editor->recordChanged());
    // No id is given anywhere, yet the row is expected at 100004: one past the fixture's highest
    // id, 100003.
    EXPECT_EQ(scalar("SELECT Title FROM Recipes WHERE RecipeID=100004").toString(), "Tea \"Time\"");
    EXPECT_DOUBLE_EQ(scalar("SELECT Cost FROM Recipes WHERE RecipeID=100004").toDouble(), 1250.46);
    EXPECT_EQ(scalar("SELECT Servings FROM Recipes WHERE RecipeID=100004").toInt(), 2);
    EXPECT_EQ(scalar("SELECT length(WhenUpdated) FROM Recipes WHERE RecipeID=100004").toInt(), 12);
    // Saved lines keep their row numbers as OrderID, so the empty row 2 leaves a gap (1, 3, 4).
    // The amount "1 1/2" is stored as 1.5, and an empty amount is stored as 0.0.
    EXPECT_EQ(scalar("SELECT group_concat(OrderID || ':' || TextAmount || ':' || Amount || ':' || IngredientID || ':' "
                     "|| IngrRecipeID || ':' || UnitID || ':' || Preparation, '|') FROM "
                     "(SELECT * FROM RecipeIngredients WHERE RecipeID=100004 ORDER BY OrderID)")
                  .toString(),
              "1:1 1/2:1.5:1:0:42:sifted|3::0.0:0:0:0:to taste|4:2:2.0:0:100001:57:");
    EXPECT_FALSE(w<QToolButton>("cmdNext")->isEnabled());

    // Saving again without changes writes nothing.
    EXPECT_FALSE(editor->saveRecipe());
}

TEST_F(EditorTest, AfterASaveTheWindowAndTheLookUpHoldTheSavedRow)
{
    exec("DELETE FROM Keywords");
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (1,'Breakfast'),(2,'Dinner')");
    open("edit", 100001);
    box("txtTitle")->setText("Griddle Cakes");
    auto* list = w<QListWidget>("List1");
    // Item 1 of the alphabetically sorted keyword list is Dinner; checking it changes the record,
    // which OK then saves.
    list->item(1)->setCheckState(Qt::Checked);
    editor->cmdOK_Click();
    ASSERT_FALSE(editor->recordChanged());

    // The keyword list reloads from the row shown, which is the saved one.
    ui->modalHandlers["frmOptions"] = [](QWidget*) {};
    w<QPushButton>("cmdEditCategories")->click();
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(box("txtKeywords")->text(), ";Breakfast;Dinner;");
    EXPECT_FALSE(editor->recordChanged());

    // Every other user of the shared look-up reads the saved values, in the
    // same rows as before.
    RecordSet& look = VederID().rs("ReciLookup");
    ASSERT_TRUE(look.isOpen());
    EXPECT_EQ(look.recordCount(), 3);
    look.moveFirst();
    ASSERT_TRUE(look.find("RecipeID=100001"));
    EXPECT_EQ(look.value("Title").toString(), "Griddle Cakes");
    EXPECT_EQ(look.value("Type").toString(), "Entree");
}

TEST_F(EditorTest, FailedSaveIsRolledBackShownAndKeepsTheChanges)
{
    // The trigger aborts every update on Recipes, so the save fails inside its transaction.
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON Recipes BEGIN SELECT RAISE(ABORT, 'the file refused it'); END");
    open("edit", 100001);
    // Row 2 is Sugar, whose amount is "1/2"; it is changed to 3 so that the save has a line to
    // rewrite.
    clickCell(2, 0);
    box("txtAmount")->setText("3");
    clickOn(box("txtTitle"));
    box("txtTitle")->setText("Pancakes deluxe");
    editor->cmdOK_Click();
    ASSERT_EQ(ui->messages.size(), 1);
    // The message starts with "Error " and carries the database's own abort text.
    EXPECT_TRUE(ui->messages[0].prompt.startsWith("Error ")) << ui->messages[0].prompt.toStdString();
    EXPECT_TRUE(ui->messages[0].prompt.contains("the file refused it"));
    EXPECT_TRUE(editor->recordChanged());
    EXPECT_TRUE(editor->linesChanged());
    EXPECT_EQ(cell(2, 0), "3");
    // The lines were not rewritten either.
    EXPECT_EQ(scalar("SELECT TextAmount FROM RecipeIngredients WHERE RecipeID=100001 AND IngredientID=2").toString(), "1/2");
    EXPECT_EQ(scalar("SELECT Title FROM Recipes WHERE RecipeID=100001").toString(), "Pancakes");

    // Once the file takes writes again, the kept changes are saved.
    exec("DROP TRIGGER refuse");
    ui->messages.clear();
    // With the trigger dropped, the same OK saves the changes that were kept through the failure.
    editor->cmdOK_Click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(scalar("SELECT TextAmount FROM RecipeIngredients WHERE RecipeID=100001 AND IngredientID=2").toString(), "3");
    EXPECT_EQ(scalar("SELECT Title FROM Recipes WHERE RecipeID=100001").toString(), "Pancakes deluxe");
}

TEST_F(EditorTest, SaveChecksTitleServingsAndSubRecipeLines)
{
    open("edit", 100001);
    // A title made only of blanks counts as empty.
    box("txtTitle")->setText("   ");
    EXPECT_FALSE(editor->saveRecipe());
    EXPECT_EQ(prompts().last(), "Recipe title is required.");

    box("txtTitle")->setText("Pancakes");
    for (const char* servings : {"0", "-3"}) {
        // The focus is put on the title first, so the refusal itself has to move the focus to
        // servings.
        box("txtTitle")->setFocus();
        box("txtServings_0")->setText(servings);
        EXPECT_FALSE(editor->saveRecipe());
        EXPECT_EQ(prompts().last(), "Recipe servings cannot be zero.");
        EXPECT_EQ(w<QTabWidget>("SSTab1")->currentIndex(), 2);
        QApplication::processEvents();
        EXPECT_EQ(focused(), box("txtServings_0"));
        // The servings box holds the focus with its whole text selected, ready to be typed over.
        EXPECT_EQ(box("txtServings_0")->selectedText(), box("txtServings_0")->text());
    }
    box("txtServings_0")->setText("4");
    box("txtTitle")->setFocus();

    // A RECIPE line must name its recipe.
    w<QTabWidget>("SSTab1")->setCurrentIndex(0);
    clickCell(1, 1);
    auto* unit = w<QComboBox>("comboUnit");
    unit->setCurrentIndex(unit->findText("RECIPE"));
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to take the
    // same path as a user's pick.
    emit unit->activated(unit->currentIndex());
    clickOn(box("txtTitle"));
    // Flour is not a recipe name, so the switch to RECIPE clears the name and leaves a RECIPE line
    // with no recipe.
    ASSERT_EQ(cell(1, 1), "RECIPE");
    ui->messages.clear();
    EXPECT_FALSE(editor->saveRecipe());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.contains("RECIPE")) << ui->messages[0].prompt.toStdString();
    // The refused save writes no RECIPE line for this recipe.
    EXPECT_EQ(count("SELECT count(*) FROM RecipeIngredients WHERE RecipeID=100001 AND UnitID=57"), 0);
}

TEST_F(EditorTest, CostRuleAcceptsUpToNinetyNineThousand)
{
    open("edit", 100001);
    w<QTabWidget>("SSTab1")->setCurrentIndex(1);
    QLineEdit* cost = box("txtCost");
    struct Case {
        const char* typed;
        bool accepted;
        const char* shown;
        const char* perServing;
    };
    // With 4 servings, 12.5 gives 3.125, shown as $3.12, and 99999.99 gives 24999.9975, shown as
    // $25,000.00. An accepted entry keeps its typed text.
    const Case cases[] = {{"12.5", true, "12.5", "$3.12"},      {"$1,234.00", true, "$1,234.00", "$308.50"},
                          {"99999.99", true, "99999.99", "$25,000.00"}, {"0", true, "0", "$0.00"},
                          {"-1", false, "-1", "$0.00"},  {"abc", false, "abc", "$0.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        cost->setFocus();
        cost->setText(c.typed);
        clickOn(w<QPlainTextEdit>("txtDescription"));
        EXPECT_EQ(cost->text(), c.shown);
        EXPECT_EQ(box("txtCostPerServing")->text(), c.perServing);
        // An accepted cost lets the focus go on to the description, while a refused one holds it
        // in the cost box.
        EXPECT_EQ(focused() == cost, !c.accepted);
    }
    // None of the entries in the table raises a message; only a cost above the cap does.
    EXPECT_TRUE(ui->messages.isEmpty());

    // Too much is refused with a message and kept for mending.
    cost->setText("$100,000.00");
    clickOn(w<QPlainTextEdit>("txtDescription"));
    EXPECT_EQ(prompts(), QStringList{"The recipe cost cannot be more than $99,999.99."});
    EXPECT_EQ(cost->text(), "$100,000.00");
    EXPECT_EQ(focused(), cost);
}

TEST_F(EditorTest, ServingsRule)
{
    open("edit", 100001);
    QLineEdit* s1 = box("txtServings_1");
    s1->setFocus();
    s1->setText("8");
    clickOn(box("txtTitle"));
    EXPECT_EQ(box("txtServings_0")->text(), "8");
    // The first servings box is copied into the second, and cost per serving is worked out again.
    EXPECT_EQ(box("txtCostPerServing")->text(), "$1.56");   // 12.50 / 8 = 1.5625
    EXPECT_EQ(box("txtCalories")->text(), "276");           // (2 cups flour + 1/2 cup sugar) / 8

    for (const char* wrong : {"-2", "", "x"}) {
        SCOPED_TRACE(wrong);
        s1->setFocus();
        s1->setText(wrong);
        const int beeps = ui->beeps;
        clickOn(box("txtTitle"));
        // Each refused entry sets both servings boxes to 0 and holds the focus. Only the
        // non-numeric "x" beeps, and calories fall to 0.
        EXPECT_EQ(s1->text(), "0");
        EXPECT_EQ(box("txtServings_0")->text(), "0");
        EXPECT_EQ(focused(), s1);
        EXPECT_EQ(ui->beeps - beeps, QString(wrong) == "x" ? 1 : 0);
        EXPECT_EQ(box("txtCalories")->text(), "0");
    }
    // Servings are whole: 2.5 is as wrong as -2, never divided by 2.
    s1->setFocus();
    s1->setText("2.5");
    clickOn(box("txtTitle"));
    EXPECT_EQ(focused(), s1);
    EXPECT_EQ(box("txtServings_0")->text(), "0");
    EXPECT_EQ(box("txtCostPerServing")->text(), "$0.00");
}

// An emptied exchange or diet-point box becomes 0.0 or 0; a text the number
// rule does not read is kept, with the focus, for mending.
TEST_F(EditorTest, ExchangeAndDietPointBoxesFallBackToZeroOnlyWhenEmpty)
{
    open("edit", 100001);
    w<QTabWidget>("SSTab1")->setCurrentIndex(2);
    box("txtExFats")->setFocus();
    box("txtExFats")->setText("");
    clickOn(box("txtDietPoints"));
    // An emptied exchange box is filled with 0.0 and an emptied diet-points box with 0, each in
    // its own format.
    EXPECT_EQ(box("txtExFats")->text(), "0.0");
    box("txtDietPoints")->setText("");
    clickOn(box("txtExFats"));
    EXPECT_EQ(box("txtDietPoints")->text(), "0");
    box("txtDietPoints")->setFocus();
    box("txtDietPoints")->setText("1/2");
    clickOn(box("txtExFats"));
    // "1/2" is not read as a number here, so it stays in the box for mending and keeps the focus.
    EXPECT_EQ(box("txtDietPoints")->text(), "1/2");
    EXPECT_EQ(focused(), box("txtDietPoints"));
}

TEST_F(EditorTest, KeywordsMatchWholeAndFollowTheList)
{
    exec("DELETE FROM Keywords");
    // The all-blank keyword is left out of the list, and the rest appear sorted by name.
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (1,'Pie'),(2,'Apple Pie'),(3,'Breakfast'),(4,'  ')");
    exec("UPDATE Recipes SET Keywords=';Apple Pie;' WHERE RecipeID=100001");
    open("edit", 100001);
    auto* list = w<QListWidget>("List1");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "Apple Pie");
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(2)->text(), "Pie");
    // The stored ";Apple Pie;" checks only the whole entry Apple Pie; Pie is not checked just
    // because its text is part of Apple Pie.
    EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(editor->recordChanged());

    list->item(2)->setCheckState(Qt::Checked);
    // The keyword text is rebuilt in list order, each entry between semicolons.
    EXPECT_EQ(box("txtKeywords")->text(), ";Apple Pie;Pie;");
    EXPECT_TRUE(editor->recordChanged());
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(2)->setCheckState(Qt::Unchecked);
    // With nothing checked the text is empty, not a pair of semicolons, and an empty text is what
    // gets saved.
    EXPECT_EQ(box("txtKeywords")->text(), "");
    editor->cmdOK_Click();
    EXPECT_EQ(scalar("SELECT Keywords FROM Recipes WHERE RecipeID=100001").toString(), "");
}

TEST_F(EditorTest, RecipeDetailOpensTheEditor)
{
    QPointer<QWidget>& fReci = windowDirectory().fReci;
    RecordSet nav(&VederID().deVidur());
    nav.setSource("SELECT RecipeID, Title FROM Recipes");
    nav.open();
    // The editor is registered in the window directory, takes the passed list, moves it to 100002
    // and sorts it by Title.
    openRecipeDetail("edit", 100002, &nav);
    ASSERT_TRUE(fReci);
    editor = qobject_cast<frmRecipe*>(fReci.data());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->prsNav, &nav);
    EXPECT_EQ(nav.value("RecipeID").toInt(), 100002);
    EXPECT_EQ(nav.sort(), "Title");
    QApplication::processEvents();
    EXPECT_EQ(box("txtTitle")->text(), "Apple Cake");
    editor->cmdCancel_Click();
    QApplication::processEvents();
    // Cancel closes the editor, and after the event loop runs the window has been deleted, so the
    // directory's QPointer has become null.
    EXPECT_FALSE(fReci);
}

TEST_F(EditorTest, EditorFromAListWalksTheListReadOnTheFirstMove)
{
    // The list's rows, not read yet when the editor opens.
    RecordSet nav(&VederID().deVidur());
    nav.setSource("SELECT RecipeID, Title FROM Recipes");
    // The list is only set up here; its rows are read on its first use.
    nav.openOnFirstUse();
    openRecipeDetail("edit", 100002, &nav);
    editor = qobject_cast<frmRecipe*>(windowDirectory().fReci.data());
    ASSERT_TRUE(editor);
    QApplication::processEvents();
    EXPECT_EQ(box("txtTitle")->text(), "Apple Cake");
    // Added before the first move: the rows are read then, and it is walked.
    addRecipe(100004, "banana Bread", 4);

    QStringList seen;
    for (const char* button : {"cmdNext", "cmdNext", "cmdNext", "cmdNext", "cmdPrev", "cmdFirst", "cmdPrev",
                               "cmdLast", "cmdNext"}) {
        press(button);
        seen << box("txtTitle")->text();
    }
    // From Apple Cake: banana Bread sorts second because letter case is ignored; the fourth Next
    // wraps to Apple Cake; Prev, First, Prev, Last and Next then move around the four titles.
    EXPECT_EQ(seen, (QStringList{"banana Bread", "Pancakes", "Zucchini Soup", "Apple Cake", "Zucchini Soup",
                                 "Apple Cake", "Zucchini Soup", "Zucchini Soup", "Apple Cake"}));
    EXPECT_EQ(nav.sort(), "Title");
    EXPECT_EQ(nav.recordCount(), 4);
    editor->cmdCancel_Click();
    QApplication::processEvents();
}

TEST_F(EditorTest, PrintOpensTheRecipeReportsOnTheShownRecipe)
{
    open("edit", 100001);
    ASSERT_TRUE(w<QToolButton>("cmdPrint")->isEnabled());
    int section = 0;
    QString selection;
    bool editorHidden = false;
    // The handler stands in for the modal report chooser and records what it was given, and
    // whether the editor was hidden while the chooser was open.
    ui->modalHandlers["frmReports"] = [&](QWidget* chooser) {
        section = static_cast<frmReports*>(chooser)->lReportSection;
        selection = static_cast<frmReports*>(chooser)->sPassedFilter;
        editorHidden = !editor->isVisible();
    };
    w<QAction>("mnuPrint")->trigger();
    // The chooser gets report section 4 and the shown recipe's id as its filter, and the editor
    // shows again once the chooser closes.
    EXPECT_EQ(section, 4);
    EXPECT_EQ(selection, "100001");
    EXPECT_TRUE(editorHidden);
    EXPECT_TRUE(editor->isVisible());

    box("txtTitle")->setText("Griddle Cakes");
    // Any unsaved change disables printing, both the button and the menu item.
    EXPECT_FALSE(w<QToolButton>("cmdPrint")->isEnabled());
    EXPECT_FALSE(w<QAction>("mnuPrint")->isEnabled());
}

TEST_F(EditorTest, EditCategoriesOpensPreferencesAndReloadsTheKeywords)
{
    exec("DELETE FROM Keywords");
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (1,'Breakfast'),(2,'Dinner')");
    int opened = 0;
    int page = -1;
    // The handler records which options page opened and adds the keyword Brunch, as an edit made
    // in preferences would.
    ui->modalHandlers["frmOptions"] = [&](QWidget* options) {
        ++opened;
        page = options->findChild<QTabWidget*>("sstabOptions")->currentIndex();
        exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (3,'Brunch')");
    };

    // An unsaved new recipe answered No opens nothing.
    open("new", 0);
    ui->msgAnswers = {vbNo};
    // With an unsaved new recipe, answering No to the question (titled Recipe) means preferences
    // never open.
    w<QPushButton>("cmdEditCategories")->click();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(ui->messages.last().title, "Recipe");
    ui->msgAnswers = {vbNo};   // close without saving
    editor->close();
    QApplication::processEvents();

    open("edit", 100001);
    w<QPushButton>("cmdEditCategories")->click();
    EXPECT_EQ(opened, 1);
    // Preferences open on page 1. The keyword list is reloaded afterwards, so Brunch appears in
    // sorted order while Breakfast stays checked.
    EXPECT_EQ(page, 1);
    auto* list = w<QListWidget>("List1");
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    EXPECT_EQ(texts, (QStringList{"Breakfast", "Brunch", "Dinner"}));
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(box("txtKeywords")->text(), ";Breakfast;");
}

TEST_F(EditorTest, SharedMenusActOnTheEditor)
{
    open("edit", 100001);
    EXPECT_TRUE(w<QAction>("mnuViewRecipes")->isChecked());
    for (const char* item : {"mnuCut", "mnuCopy", "mnuPreferences", "mnuZLHelp", "mnuCheckForUpdates",
                             "mnuGetNewRecipes", "mnuZLWeb", "mnuLinkManual", "mnuAbout"})
        EXPECT_TRUE(w<QAction>(item)->isEnabled()) << item;
    QLineEdit* title = box("txtTitle");
    title->setFocus();
    title->setSelection(0, 3);
    w<QAction>("mnuCopy")->trigger();
    title->setCursorPosition(title->text().size());
    w<QAction>("mnuPaste")->trigger();
    // Copy takes the selected "Pan", and paste at the end of the text gives "PancakesPan", which
    // counts as a change.
    EXPECT_EQ(title->text(), "PancakesPan");
    EXPECT_TRUE(editor->recordChanged());
}

TEST_F(EditorTest, DefaultSizeShowsTheCostCapWholeAndClipsNothing)
{
    // The editor as it first opens, nothing stored for its placement.
    editor = new frmRecipe;
    editor->psCommand = "edit";
    editor->plEditID = 100001;
    editor->show();
    QApplication::processEvents();
    auto* tabs = w<QTabWidget>("SSTab1");

    // Type and Storage: captions over the lists, the lists 9 px apart.
    EXPECT_EQ(w("comboStorage")->x() - w("comboType")->geometry().right() - 1, 9);
    EXPECT_EQ(w("Label10_1")->x(), w("comboStorage")->x());
    EXPECT_EQ(w("Label10_2")->x(), w("comboType")->x());

    // Alt+A is expected to switch to the cost tab, index 1.
    QTest::keyClick(editor->windowHandle(), Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(tabs->currentIndex(), 1);
    QApplication::processEvents();
    const QString cap = QStringLiteral("$99,999.99");
    // The cap is set in both the cost and the cost-per-serving box, as the widest text either of
    // them can show.
    box("txtCost")->setText(cap);
    box("txtCostPerServing")->setText(cap);
    for (const char* name : {"txtCost", "txtCostPerServing"}) {
        SCOPED_TRACE(name);
        QLineEdit* b = box(name);
        QStyleOptionFrame opt;
        opt.initFrom(b);
        opt.rect = b->rect();
        opt.lineWidth = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
        // The rectangle for the text is what the style leaves inside the frame, minus the box's
        // own text margins.
        const QRect text = b->style()->subElementRect(QStyle::SE_LineEditContents, &opt, b).marginsRemoved(b->textMargins());
        // The line edit keeps two pixels free on each side of its text.
        EXPECT_GE(text.width() - 4, b->fontMetrics().horizontalAdvance(cap));
        // Setting the text leaves the cursor at its end, so an unscrolled box shows the whole cap.
        EXPECT_EQ(b->cursorPosition(), cap.size());
    }

    // Nothing on the page is smaller than it needs, the wrapped note included.
    for (QWidget* c : tabs->widget(1)->findChildren<QWidget*>()) {
        // Hidden widgets, and widgets inside a hidden parent, are skipped, since a layout gives
        // them no size.
        if (!c->isVisible() || c->parentWidget() != c->window() && !c->parentWidget()->isVisible())
            continue;
        SCOPED_TRACE(c->objectName().toStdString());
        // The size a layout may give it at the least: its minimum size, else its
        // hint, within its maximum size.
        const QSize hint = c->minimumSizeHint();
        const QSize need = QSize(c->minimumWidth() > 0 ? c->minimumWidth() : hint.width(),
                                 c->minimumHeight() > 0 ? c->minimumHeight() : hint.height())
                               .boundedTo(c->maximumSize());
        EXPECT_GE(c->width(), need.width());
        EXPECT_GE(c->height(), need.height());
        if (auto* label = qobject_cast<QLabel*>(c); label && label->wordWrap())
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        // Each widget also lies wholly inside its parent, so nothing is cut off at an edge.
        EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry()))
            << c->geometry().width() << "x" << c->geometry().height() << " in " << c->parentWidget()->width() << "x"
            << c->parentWidget()->height();
    }
}

TEST_F(EditorTest, EveryTabOffersEachAccessKeyOnce)
{
    // Alt+N opens the Navigate menu and Alt+E the Edit menu on every tab.
    open("edit", 100001);
    auto* tabs = w<QTabWidget>("SSTab1");
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        // clashes returns one text per doubled access key, so an empty join means no letter is
        // offered twice on that tab.
        EXPECT_EQ(accesskeys::clashes(editor).join("; ").toStdString(), "") << tabs->tabText(i).toStdString();
    }
}

TEST_F(EditorTest, TabFollowsTheIngredientsPageFromTheTitleDown)
{
    open("new", 0);
    box("txtTitle")->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // Tab goes down the ingredients page from the title: second servings box, Type, Storage, then
    // the first line's amount.
    const QList<QWidget*> order = {box("txtTitle"), box("txtServings_1"), w<QComboBox>("comboType"),
                                   w<QComboBox>("comboStorage"), box("txtAmount")};
    for (qsizetype i = 1; i < order.size(); ++i) {
        key(focused(), Qt::Key_Tab);
        EXPECT_EQ(focused(), order[i]) << order[i - 1]->objectName().toStdString();
    }
    // Back from the first line's amount to the servings box, then up the page.
    key(focused(), Qt::Key_Backtab);
    // Backtab from the amount goes to the servings box rather than back through Storage, so that
    // order is tested on its own.
    EXPECT_EQ(focused(), box("txtServings_1"));
    order[order.size() - 2]->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    for (qsizetype i = order.size() - 3; i >= 0; --i) {
        key(focused(), Qt::Key_Backtab);
        EXPECT_EQ(focused(), order[i]) << order[i + 1]->objectName().toStdString();
    }
    // Past the line editors the line buttons, then the directions.
    QStringList after;
    // Walks the focus chain after the Insert button and keeps the first four visible widgets that
    // take Tab.
    for (QWidget* next = w<QPushButton>("cmdInsert")->nextInFocusChain(); after.size() < 4;
         next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible())
            after << next->objectName();
    EXPECT_EQ(after, (QStringList{"cmdIngredientRemove", "cmdMoveUp", "cmdMoveDown", "txtDirections"}));
}
